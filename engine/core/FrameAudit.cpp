/*
 * Collects frame lengths between BeginRun and EndRun and turns them into a summary. The engine
 * reports each frame's length when the next one starts, and the display marks in between whether a
 * picture was presented. A FrameAuditRun holds the serial of the run it began, so a handle left
 * from an earlier run cannot end a later one.
 */
#include "engine/core/FrameAudit.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr double DROP_FACTOR = 1.5;  // an interval over 1.5 frames means at least one refresh was missed
}

std::string FrameAuditSummary::Line() const {
    const char* verdict = overThreshold > 0 ? "frames were dropped" : "no frames dropped";
    return fmt::format("Frame audit ({}): {} frames shown ({} drawn anew), median {:.2f} ms, longest {:.2f} ms, "
                       "{} over {:.2f} ms (1.5 frames), {}",
                       run, frames, drawn, medianMs, longestMs, overThreshold, thresholdMs, verdict);
}

FrameAuditSummary FrameAudit::Summarise(const std::string& run, const std::vector<double>& intervalsMs,
                                        std::size_t drawn, int nominalRate) {
    FrameAuditSummary summary;
    summary.run = run;
    summary.frames = intervalsMs.size();
    summary.drawn = drawn;
    // At 60 frames per second this is 1.5 * 1000 / 60 = 25 ms. The rate must be above zero, which
    // SetNominalFrameRate ensures for recorded runs.
    summary.thresholdMs = DROP_FACTOR * 1000.0 / nominalRate;
    // Without intervals the times stay 0; the median and back() below need at least one element.
    if (intervalsMs.empty()) return summary;
    std::vector<double> sorted = intervalsMs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count averages the middle two: 16, 17, 18 and 50 ms give 17.5, and at 60 frames per
    // second only the 50 counts as over.
    summary.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    summary.longestMs = sorted.back();
    summary.overThreshold = static_cast<std::size_t>(
        std::count_if(sorted.begin(), sorted.end(), [&](double ms) { return ms > summary.thresholdMs; }));
    return summary;
}

// The source loses its audit pointer, so its destructor does not end the run that has moved here.
FrameAuditRun::FrameAuditRun(FrameAuditRun&& other) noexcept
    : audit(std::exchange(other.audit, nullptr)), serial(other.serial) {}

FrameAuditRun& FrameAuditRun::operator=(FrameAuditRun&& other) noexcept {
    if (this != &other) {
        // When a holder is assigned the result of BeginRun, the new run is already recording. The
        // old serial no longer matches, so this End leaves the new run alone.
        End();
        audit = std::exchange(other.audit, nullptr);
        serial = other.serial;
    }
    return *this;
}

bool FrameAuditRun::IsOpen() const { return audit && audit->Recording() && audit->RunSerial() == serial; }

FrameAuditSummary FrameAuditRun::End() {
    if (!IsOpen()) {
        audit = nullptr;
        return {};
    }
    // The pointer is cleared before the run ends, so a second End returns an empty summary and
    // logs nothing.
    return std::exchange(audit, nullptr)->EndRun();
}

FrameAuditRun FrameAudit::BeginRun(std::string name) {
    if (recording) EndRun();
    recording = true;
    ++serial;
    run = std::move(name);
    intervalsMs.clear();
    drawn = 0;
    return FrameAuditRun(*this, serial);
}

FrameAuditSummary FrameAudit::EndRun() {
    if (!recording) return {};
    recording = false;
    // The nominal rate at the end of the run judges all its intervals, even if the rate changed on
    // the way.
    FrameAuditSummary summary = Summarise(run, intervalsMs, drawn, nominalRate);
    Log::Info(summary.Line());
    if (file.is_open()) file.flush();
    return summary;
}

bool FrameAudit::WriteIntervalsTo(const std::string& path) {
    file.open(path, std::ios::app);
    if (!file) {
        Log::Error(fmt::format("Frame audit: cannot open the frame log '{}' for writing; check the folder exists", path));
        return false;
    }
    // The header is written only at position zero, so appending to a filled log does not repeat
    // it.
    if (file.tellp() == 0) file << "run,frame,intervalMs,drawn\n";
    return true;
}

void FrameAudit::FrameStarted(double previousFrameSeconds) {
    // The flag is cleared even when nothing is recorded, so an old picture is not counted in a
    // later run.
    const bool previousPresented = std::exchange(presented, false);
    if (!recording) return;
    const double ms = previousFrameSeconds * 1000.0;
    // The first interval is that of the frame in which the run began, counted from that frame's
    // start. Frame numbers in the file start at 1, as the size is read after this push.
    intervalsMs.push_back(ms);
    if (previousPresented) ++drawn;
    if (file.is_open())
        file << fmt::format("{},{},{:.3f},{}\n", run, intervalsMs.size(), ms, previousPresented ? 1 : 0);
}

}  // namespace engine

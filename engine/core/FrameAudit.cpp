/*
 * Gathers one run's frame timings and hands them to the summary when the run ends. Each
 * FrameStarted closes the frame before it and clears the per-frame state, while a pending onset is
 * carried over until a present shows it. Run handles reach the audit by pointer and serial, so an
 * outdated handle ends nothing.
 */
#include "engine/core/FrameAudit.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

// The source loses its pointer, so its destructor cannot end the run that moved here.
FrameAuditRun::FrameAuditRun(FrameAuditRun&& other) noexcept
    : audit(std::exchange(other.audit, nullptr)), serial(other.serial) {}

FrameAuditRun& FrameAuditRun::operator=(FrameAuditRun&& other) noexcept {
    if (this != &other) {
        // The run held so far must end before its pointer and serial are overwritten.
        End();
        audit = std::exchange(other.audit, nullptr);
        serial = other.serial;
    }
    return *this;
}

// The serial tells this run from a later one: a handle with serial 1 is closed once run 2 has
// begun.
bool FrameAuditRun::IsOpen() const { return audit && audit->Recording() && audit->RunSerial() == serial; }

FrameAuditSummary FrameAuditRun::End() {
    if (!IsOpen()) {
        audit = nullptr;
        return {};
    }
    return std::exchange(audit, nullptr)->EndRun();
}

FrameAuditRun FrameAudit::BeginRun(std::string name) {
    if (recording) EndRun();
    recording = true;
    ++serial;
    run = std::move(name);
    record = {};
    // The frame under way is the run's first; what it presents from here on counts.
    frame = {};
    onsetFrameStart.reset();
    return FrameAuditRun(*this, serial);
}

FrameAuditSummary FrameAudit::EndRun() {
    if (!recording) return {};
    recording = false;
    if (onsetFrameStart) ++record.onsetsNotShown;
    onsetFrameStart.reset();
    FrameAuditSummary summary = FrameAuditSummary::Of(run, record, nominalRate);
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
    // Only an empty file gets the header, so runs appended later do not repeat it.
    if (file.tellp() == 0) file << "run,frame,intervalMs,paced,drawn,presentMs,onset,onsetLatencyMs\n";
    return true;
}

void FrameAudit::FrameStarted(double wallTime, double previousFrameSeconds, bool previousPaced) {
    // Must run before the reset below, because the row written describes the frame just finished.
    if (recording) {
        const double ms = previousFrameSeconds * 1000.0;
        ++record.passes;
        if (previousPaced) record.pacedIntervalsMs.push_back(ms);
        WriteFrame(ms, previousPaced);
    }
    frame = {};
    frameStart = wallTime;
}

void FrameAudit::WriteFrame(double intervalMs, bool paced) {
    if (!file.is_open()) return;
    file << fmt::format("{},{},{:.3f},{},{},", run, record.passes, intervalMs, paced ? 1 : 0, frame.drawn ? 1 : 0);
    if (frame.drawn) file << fmt::format("{:.3f}", frame.presentMs);
    file << ',' << (frame.onset ? 1 : 0) << ',';
    if (frame.onsetLatencyMs) file << fmt::format("{:.3f}", *frame.onsetLatencyMs);
    file << '\n';
}

void FrameAudit::StimulusShown() {
    if (!recording) return;
    // A stimulus replaced before any present showed it was never on screen.
    if (onsetFrameStart) ++record.onsetsNotShown;
    // Latency counts from the frame's start, not from this call: a frame started at 10.000 s whose
    // present ends at 10.025 s gives 25 ms.
    onsetFrameStart = frameStart;
    frame.onset = true;
}

void FrameAudit::PresentEnded(double wallTime) {
    if (!recording) return;
    frame.drawn = true;
    // Relies on PresentStarted having been called for this same picture.
    frame.presentMs = (wallTime - presentStart) * 1000.0;
    record.presentsMs.push_back(frame.presentMs);
    // The onset may come from an earlier frame that presented nothing; clearing it makes each
    // stimulus count once.
    if (onsetFrameStart) {
        frame.onsetLatencyMs = (wallTime - *onsetFrameStart) * 1000.0;
        record.onsetLatenciesMs.push_back(*frame.onsetLatencyMs);
        onsetFrameStart.reset();
    }
}

}  // namespace engine

/*
 * Reduces the raw timing lists of a run to medians, maxima and counts, then words them as one log
 * line. Of computes every figure once, from its record and the nominal rate, and Line formats what
 * Of stored, so a summary can be printed without the record. Paced intervals are held against one
 * and a half frames, onsets against a single frame.
 */
#include "engine/core/FrameAuditSummary.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {
constexpr double DROP_FACTOR = 1.5;  // an interval over 1.5 frames means at least one refresh was missed

struct Spread {
    double median = 0;
    double longest = 0;
};

// Takes its list by value, so that sorting leaves the record in its measured order. An even count
// averages the two middle values: 16, 18, 17, 40 sorts to 16, 17, 18, 40 and gives median 17.5,
// longest 40. An empty list gives zeros.
Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return {n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.back()};
}

// Strictly over: a value equal to the limit is not counted.
std::size_t CountOver(const std::vector<double>& values, double limit) {
    return static_cast<std::size_t>(std::count_if(values.begin(), values.end(), [&](double v) { return v > limit; }));
}
}  // namespace

FrameAuditSummary FrameAuditSummary::Of(const std::string& run, const FrameAuditRecord& record, int nominalRate) {
    FrameAuditSummary s;
    s.run = run;
    s.passes = record.passes;
    s.paced = record.pacedIntervalsMs.size();
    s.presents = record.presentsMs.size();
    // A rate of zero or less falls back to 60, which gives a frame of 16.67 ms and a threshold of
    // 25 ms.
    s.frameMs = 1000.0 / (nominalRate > 0 ? nominalRate : 60);
    s.thresholdMs = DROP_FACTOR * s.frameMs;
    const Spread intervals = SpreadOf(record.pacedIntervalsMs);
    s.medianMs = intervals.median;
    s.longestMs = intervals.longest;
    s.overThreshold = CountOver(record.pacedIntervalsMs, s.thresholdMs);
    const Spread presents = SpreadOf(record.presentsMs);
    s.presentMedianMs = presents.median;
    s.presentLongestMs = presents.longest;
    s.onsets = record.onsetLatenciesMs.size();
    const Spread onsets = SpreadOf(record.onsetLatenciesMs);
    s.onsetMedianMs = onsets.median;
    s.onsetLongestMs = onsets.longest;
    s.onsetsOverFrame = CountOver(record.onsetLatenciesMs, s.frameMs);
    s.onsetsNotShown = record.onsetsNotShown;
    return s;
}

std::string FrameAuditSummary::Line() const {
    std::string line = fmt::format(
        "Frame audit ({}): {} loop passes ({} at the frame rate), {} presents; at the frame rate median {:.2f} ms, "
        "longest {:.2f} ms, {} over {:.2f} ms (1.5 frames), {}; present median {:.2f} ms, longest {:.2f} ms; ",
        run, passes, paced, presents, medianMs, longestMs, overThreshold, thresholdMs,
        overThreshold > 0 ? "frames were dropped" : "no frames dropped", presentMedianMs, presentLongestMs);
    // With no onsets the median and longest are zeros from an empty list, which would read as
    // measured latencies.
    if (onsets == 0) {
        line += "no stimulus onset presented";
    } else {
        line += fmt::format("stimulus onset median {:.2f} ms, longest {:.2f} ms over {} stimuli, ", onsetMedianMs,
                            onsetLongestMs, onsets);
        line += onsetsOverFrame > 0
                    ? fmt::format("{} onsets took longer than one frame ({:.2f} ms)", onsetsOverFrame, frameMs)
                    : fmt::format("each within one frame ({:.2f} ms)", frameMs);
    }
    // Outside the branch above, so that stimuli never presented are reported even when no onset
    // was.
    if (onsetsNotShown > 0) line += fmt::format(", {} stimuli never presented", onsetsNotShown);
    return line;
}

}  // namespace engine

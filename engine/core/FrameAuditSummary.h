// What the frame audit recorded of one experiment run, and the summary logged at its end: loop
// passes and presents counted apart, the pacing of the passes that came at the frame rate, the time
// to draw and present a picture, and the stimulus onset latency (from the start of the frame in
// which a stimulus changed to the end of the present that showed it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct FrameAuditRecord {
    std::size_t passes = 0;                 // loop passes during the run
    std::vector<double> pacedIntervalsMs;   // lengths of the passes that came at the frame rate
    std::vector<double> presentsMs;         // drawing and presenting each picture
    std::vector<double> onsetLatenciesMs;   // one for each stimulus presented
    std::size_t onsetsNotShown = 0;         // stimuli no present showed before the next or the end
};

struct FrameAuditSummary {
    std::string run;
    std::size_t passes = 0;
    std::size_t paced = 0;
    std::size_t presents = 0;
    double medianMs = 0;  // of the paced passes
    double longestMs = 0;
    double thresholdMs = 0;         // 1.5 nominal frames
    std::size_t overThreshold = 0;  // paced passes longer than that: dropped frames
    double presentMedianMs = 0;
    double presentLongestMs = 0;
    std::size_t onsets = 0;
    double onsetMedianMs = 0;
    double onsetLongestMs = 0;
    double frameMs = 0;               // one nominal frame
    std::size_t onsetsOverFrame = 0;  // onsets later than one frame
    std::size_t onsetsNotShown = 0;

    static FrameAuditSummary Of(const std::string& run, const FrameAuditRecord& record, int nominalRate);
    std::string Line() const;
};

}  // namespace engine

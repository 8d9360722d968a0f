// The sums of the graphics performance test: frame samples in seconds, with samples at or over
// the outlier threshold (a hitch, a window being dragged) left out of the average but counted as
// taken, so that the test always ends after its number of frames.
#pragma once

#include <string>

namespace framework {

class PerformanceSamples {
public:
    explicit PerformanceSamples(double outlierSeconds) : outlier(outlierSeconds) {}

    // False when the sample was skipped as an outlier.
    bool Add(double seconds) {
        ++taken;
        if (seconds >= outlier) {
            ++skipped;
            return false;
        }
        total += seconds;
        ++counted;
        return true;
    }

    int Taken() const { return taken; }
    int Counted() const { return counted; }
    int Skipped() const { return skipped; }
    // The mean of the counted samples; 0 when none was counted.
    double Average() const { return counted == 0 ? 0 : total / counted; }

    // A float as the log lines write it: the shortest text that reads back as the same value.
    static std::string FloatText(double value);

private:
    double outlier;
    double total = 0;
    int taken = 0;
    int counted = 0;
    int skipped = 0;
};

}  // namespace framework

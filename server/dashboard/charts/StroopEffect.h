// The class picture of Stroop for one group: mean response time for words that name their own ink
// and for words that do not, each for upright and upside-down words. The Stroop effect is the
// difference (not matching minus matching). The means come from the store and hold only right
// answers, as is usual for the effect: a wrong answer is often the word read aloud.
#pragma once

#include "server/dashboard/charts/MeanAccumulator.h"

#include <optional>

namespace server {

class StroopEffect {
public:
    enum class Orientation { Upright, UpsideDown };

    void AddMean(bool upright, bool matches, double mean, long long trials);

    const MeanAccumulator& Mean(Orientation orientation, bool matches) const;
    // Not matching minus matching, in ms; empty when either side has no trial.
    std::optional<double> Effect(Orientation orientation) const;
    long long Trials() const;

private:
    // [orientation][matches]
    MeanAccumulator means_[2][2];
};

}  // namespace server

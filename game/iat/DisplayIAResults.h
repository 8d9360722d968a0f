// The results screen of the implicit association test: turns the recorded trials into the D
// score, shows it with two decimals and as markers on a scale of 19 positions, and hands it to
// the recorder, which ends the run.
//
//     D = ½ × [(mean MSciVsFArt − mean FSciVsMArt) / pooledSD + (mean FArtVsMSci − mean MArtVsFSci) / pooledSD2]
//
// Both terms are (male beside science) − (female beside science), so a negative score means male
// and science were sorted faster together. Wrong or slow trials count with 600 ms added. When a
// pooled deviation is under 1 ms (every trial of both patterns of a pair equally fast, give or
// take float rounding) the score is not a number: the screen says so and shows no marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/iat/IatDetails.h"
#include "wire/IATest.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class DisplayIAResults : public engine::Component {
public:
    static constexpr int MARKERS = 19;
    // The no-difference band, in the middle of the scale.
    static constexpr int CENTRE_MARKER = MARKERS / 2;
    static constexpr float PENALTY_MS = 600;
    static constexpr float SLOW_MS = 10000;
    static constexpr const char* NO_SCORE_TEXT = "No score: the answers were too even to compare";

    static engine::Ref<DisplayIAResults> instance;

    std::array<float, 6> avgResponseTimes{};
    std::array<float, 2> meanDifference{};
    std::array<float, 2> meanOverStandardDeviation{};  // not used
    double finalResult = 0;
    std::vector<engine::Ref<engine::SceneObject>> lines;  // the scale's 19 markers
    std::vector<std::vector<IATest>> correctResults;       // per pattern, the trials that passed; not used further
    std::vector<float> MSciVsFArt, FArtVsMSci, MArtVsFSci, FSciVsMArt;
    engine::Ref<engine::Text> word;
    // Element i holds the records of Pattern value i: the recorder's own records, so that the
    // penalty is added to them in place.
    std::vector<std::vector<IATest*>> sortedResults;
    std::vector<float> MSciVsFArtSDList, FArtVsMSciSDList, MArtVsFSciSDList, FSciVsMArtSDList;
    float MSciVsFArtSD = 0, FArtVsMSciSD = 0, MArtVsFSciSD = 0, FSciVsMArtSD = 0;
    float pooledSD = 0, pooledSD2 = 0;
    std::vector<float> meanDifferenceOverPooledSD;
    // The results view, shown once the score is in.
    engine::Ref<engine::SceneObject> resultsPanel;

    // Called once, when part 7 ends.
    void DisplayResults();
    void StandardDeviationAlternative();
    void PooledStandardDeviation();

    // The marker a score enables: one for every finite score, none for a score that is not finite.
    static std::vector<int> MarkersFor(double score);
    static float ReturnAvg(const std::vector<float>& values);
    bool HasScore() const;
    // The records as answered, before the penalty, for the teacher's details view.
    const IatDetails& Details() const { return details; }

protected:
    void OnCreate() override;

private:
    IatDetails details;

    void SortResults(std::vector<IATest>& results);
    void FilterResults();
    void ResponseTimes();
    void DisplayGraph();
};

}  // namespace game

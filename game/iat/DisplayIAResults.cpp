#include "game/iat/DisplayIAResults.h"

#include "engine/core/Log.h"
#include "game/iat/IADataController.h"
#include "game/iat/IAPatternController.h"
#include "game/ui/ScoreText.h"

#include <cmath>
#include <limits>

namespace game {

engine::Ref<DisplayIAResults> DisplayIAResults::instance;

namespace {

// The scale is symmetric about 0: marker 9, in the middle, is the no-difference band (a score
// under 0.15 either way, the usual limit of "no preference" for a D score); each further 0.15
// moves one marker out, towards marker 0 for a negative score (male with science easier) and
// marker 18 for a positive one, and the two end markers take every score beyond 1.35. So every
// finite score lights exactly one marker, on the side its sign means.
constexpr int CENTRE_MARKER = DisplayIAResults::CENTRE_MARKER;
constexpr double STEP_BOUNDS[CENTRE_MARKER] = {0.15, 0.30, 0.45, 0.60, 0.75, 0.90, 1.05, 1.20, 1.35};

// A pooled deviation this small is float rounding of answers that were all equally fast, not a
// spread of times: dividing by it would turn a rounding error into a score of thousands.
constexpr float LEAST_POOLED_SD_MS = 1;

// The difference over its pooled deviation, where a deviation under 1 ms counts as 0 does: not a
// number for no difference, an unbounded score otherwise, and so "no score" on the screen.
float Standardised(float difference, float pooled) {
    if (pooled >= LEAST_POOLED_SD_MS) return difference / pooled;
    if (difference == 0) return std::numeric_limits<float>::quiet_NaN();
    return std::copysign(std::numeric_limits<float>::infinity(), difference);
}

std::vector<float> SquaredDeviations(const std::vector<IATest*>& records, float mean) {
    std::vector<float> squares;
    for (const IATest* record : records) squares.push_back((record->responseTime - mean) * (record->responseTime - mean));
    return squares;
}

}  // namespace

void DisplayIAResults::OnCreate() {
    instance = this;
    // DisplayGraph does not switch markers off, so they have to start hidden.
    for (int i = 0; i < MARKERS && static_cast<std::size_t>(i) < lines.size(); ++i)
        if (lines[static_cast<std::size_t>(i)]) lines[static_cast<std::size_t>(i)]->SetActive(false);
}

float DisplayIAResults::ReturnAvg(const std::vector<float>& values) {
    float sum = 0;
    for (float value : values) sum += value;
    // An empty list gives 0/0, which is NaN. It carries through to finalResult, so a single
    // pattern without trials leaves no score.
    return sum / static_cast<float>(values.size());
}

bool DisplayIAResults::HasScore() const { return std::isfinite(finalResult); }

std::vector<int> DisplayIAResults::MarkersFor(double score) {
    if (!std::isfinite(score)) return {};
    int steps = 0;
    for (double bound : STEP_BOUNDS)
        if (std::fabs(score) >= bound) ++steps;
    return {score < 0 ? CENTRE_MARKER - steps : CENTRE_MARKER + steps};
}

void DisplayIAResults::DisplayResults() {
    IADataController* recorder = IADataController::instance.Get();
    if (!recorder) {
        engine::Log::Error("The IAT score cannot be computed: there is no IADataController.");
        return;
    }
    std::vector<IATest>& results = recorder->tests;
    details = IatDetails::Of(results);
    SortResults(results);
    FilterResults();
    ResponseTimes();
    avgResponseTimes[0] = ReturnAvg(MSciVsFArt);
    avgResponseTimes[1] = ReturnAvg(FSciVsMArt);
    avgResponseTimes[2] = ReturnAvg(MArtVsFSci);
    avgResponseTimes[3] = ReturnAvg(FArtVsMSci);
    // Both differences are (male beside science) − (female beside science): the second is taken
    // as FArtVsMSci − MArtVsFSci, so that the two terms add up instead of cancelling.
    meanDifference[0] = avgResponseTimes[0] - avgResponseTimes[1];
    meanDifference[1] = avgResponseTimes[3] - avgResponseTimes[2];
    StandardDeviationAlternative();
    PooledStandardDeviation();
    meanDifferenceOverPooledSD.push_back(Standardised(meanDifference[0], pooledSD));
    meanDifferenceOverPooledSD.push_back(Standardised(meanDifference[1], pooledSD2));
    finalResult = static_cast<double>(ReturnAvg(meanDifferenceOverPooledSD));
    if (word) word->SetText(HasScore() ? FormatScore(finalResult) : NO_SCORE_TEXT);
    DisplayGraph();
    if (resultsPanel) resultsPanel->SetActive(true);
    IAPatternController* model = IAPatternController::instance.Get();
    recorder->SaveDScore(model ? model->gender : 0, finalResult);
}

void DisplayIAResults::SortResults(std::vector<IATest>& results) {
    std::vector<std::vector<IATest*>> lists(4);
    for (IATest& record : results) {
        // A pattern outside 0 to 3 is left out of the score; a negative one becomes a huge index
        // and fails the same check.
        const auto index = static_cast<std::size_t>(record.pattern);
        if (index < lists.size()) lists[index].push_back(&record);
    }
    for (auto& list : lists) sortedResults.push_back(std::move(list));
}

void DisplayIAResults::FilterResults() {
    const std::size_t first = correctResults.size();
    correctResults.resize(first + 4);
    for (std::size_t i = 0; i < sortedResults.size() && i < 4; ++i) {
        for (IATest* record : sortedResults[i]) {
            // Wrong answers and times of SLOW_MS or more are not dropped: they stay in
            // sortedResults with PENALTY_MS added in place, so the averages and deviations include
            // them. correctResults gets copies of the rest and does not feed the score.
            if (record->responseTime < SLOW_MS && record->isCorrect) {
                correctResults[first + i].push_back(*record);
            } else {
                record->responseTime += PENALTY_MS;
            }
        }
    }
}

void DisplayIAResults::ResponseTimes() {
    std::array<std::vector<float>, 4> times;
    for (std::size_t i = 0; i < sortedResults.size() && i < 4; ++i)
        for (const IATest* record : sortedResults[i]) times[i].push_back(record->responseTime);
    MSciVsFArt = std::move(times[0]);
    FSciVsMArt = std::move(times[1]);
    MArtVsFSci = std::move(times[2]);
    FArtVsMSci = std::move(times[3]);
}

// Population deviations: divided by the number of trials.
void DisplayIAResults::StandardDeviationAlternative() {
    static const std::vector<IATest*> none;
    // Each group is measured from its own mean, so avgResponseTimes must be filled first. Times of
    // 600 and 800 have a mean of 700, squares of 10000 each and a deviation of 100.
    const auto group = [&](std::size_t i) -> const std::vector<IATest*>& { return i < sortedResults.size() ? sortedResults[i] : none; };
    MSciVsFArtSDList = SquaredDeviations(group(0), avgResponseTimes[0]);
    MSciVsFArtSD = std::sqrt(ReturnAvg(MSciVsFArtSDList));
    FSciVsMArtSDList = SquaredDeviations(group(1), avgResponseTimes[1]);
    FSciVsMArtSD = std::sqrt(ReturnAvg(FSciVsMArtSDList));
    MArtVsFSciSDList = SquaredDeviations(group(2), avgResponseTimes[2]);
    MArtVsFSciSD = std::sqrt(ReturnAvg(MArtVsFSciSDList));
    FArtVsMSciSDList = SquaredDeviations(group(3), avgResponseTimes[3]);
    FArtVsMSciSD = std::sqrt(ReturnAvg(FArtVsMSciSDList));
}

void DisplayIAResults::PooledStandardDeviation() {
    // The root mean square of two deviations, weighted equally whatever their trial counts: 60 and
    // 80 give about 70.7. The pairs match those of meanDifference.
    pooledSD = std::sqrt((MSciVsFArtSD * MSciVsFArtSD + FSciVsMArtSD * FSciVsMArtSD) / 2);
    pooledSD2 = std::sqrt((FArtVsMSciSD * FArtVsMSciSD + MArtVsFSciSD * MArtVsFSciSD) / 2);
}

// Markers are only ever enabled here.
void DisplayIAResults::DisplayGraph() {
    for (int marker : MarkersFor(finalResult))
        if (static_cast<std::size_t>(marker) < lines.size() && lines[static_cast<std::size_t>(marker)])
            lines[static_cast<std::size_t>(marker)]->SetActive(true);
}

}  // namespace game

/*
 * Turns the recorded IAT trials into one score, shows it as text and graph markers, and hands it
 * to the recorder. DisplayResults runs the steps in a fixed order, because later ones use fields
 * that earlier ones filled: sort by pattern, penalise, collect times, average, deviations, score.
 * Sorting keeps pointers into the recorder's list, so that list must not be resized meanwhile.
 * Penalties are written into its records and the result lists are appended to, so the sequence
 * expects a fresh component and unpenalised records.
 */
#include "game/iat/DisplayIAResults.h"

#include "engine/core/Log.h"
#include "game/iat/IADataController.h"
#include "game/iat/IAPatternController.h"
#include "game/results/ScoreText.h"

#include <cmath>
#include <limits>

namespace game {

engine::Ref<DisplayIAResults> DisplayIAResults::instance;

namespace {

constexpr double NONE = std::numeric_limits<double>::infinity();

// Each marker's interval; every bound is exclusive but marker 7's upper one. From marker 9 on an
// upper bound lies above the next marker's lower bound, so a score there enables two markers.
struct MarkerBounds {
    double above;
    double below;
    bool upToAndIncluding = false;
};

constexpr MarkerBounds MARKER_BOUNDS[DisplayIAResults::MARKERS] = {
    {-1.4, -1.25}, {-1.25, -1.1}, {-1.1, -1.0}, {-1.0, -0.85}, {-0.85, -0.7}, {-0.7, -0.55}, {-0.55, -0.4},
    {-0.4, -0.25, true}, {-0.25, 0.2}, {0.2, 0.31}, {0.3, 0.46}, {0.44, 0.61}, {0.6, 0.76}, {0.75, 0.91},
    {0.9, 1.06}, {1.05, 1.21}, {1.2, 1.36}, {1.35, 1.51}, {1.5, NONE},
};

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
    std::vector<int> enabled;
    if (!std::isfinite(score)) return enabled;
    // A score of 0.305 enables markers 9 and 10, -0.25 only marker 7, and -1.5 none.
    for (int i = 0; i < MARKERS; ++i) {
        const MarkerBounds& b = MARKER_BOUNDS[i];
        if (score > b.above && (b.upToAndIncluding ? score <= b.below : score < b.below)) enabled.push_back(i);
    }
    return enabled;
}

void DisplayIAResults::DisplayResults() {
    IADataController* recorder = IADataController::instance.Get();
    if (!recorder) {
        engine::Log::Error("The IAT score cannot be computed: there is no IADataController.");
        return;
    }
    std::vector<IATest>& results = recorder->tests;
    // Taken before FilterResults, while the response times are still the recorded ones.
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
    meanDifferenceOverPooledSD.push_back(meanDifference[0] / pooledSD);
    meanDifferenceOverPooledSD.push_back(meanDifference[1] / pooledSD2);
    // With means of 800 and 700 ms in the first difference, 760 and 700 in the second, and both
    // pooled deviations 100, the ratios are 1.0 and 0.6. The score is then 0.8, which enables
    // marker 13.
    finalResult = static_cast<double>(ReturnAvg(meanDifferenceOverPooledSD));
    if (word) word->SetText(HasScore() ? FormatScore(finalResult) : NO_SCORE_TEXT);
    DisplayGraph();
    if (resultsPanel) resultsPanel->SetActive(true);
    IAPatternController* model = IAPatternController::instance.Get();
    // Called even when the score is not finite; without a pattern controller the gender is passed
    // as 0.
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

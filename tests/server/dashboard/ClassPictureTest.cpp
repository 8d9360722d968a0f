/*
 * Checks how rows of summed trial times become a class's figures, sentences and SVG charts. Small
 * builders make rows with known times, the tests add them to a ClassPicture or an IatDistribution,
 * and the results are compared with values worked out by hand. The filled objects then go to
 * ClassCharts and ClassPictures, whose output is searched as plain text. Each test builds its own
 * objects, so no test depends on another having run.
 */
#include "server/dashboard/charts/ClassCharts.h"
#include "server/dashboard/charts/ClassPicture.h"
#include "server/dashboard/pages/ClassPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace server {
namespace {

// Reduces the times to a count, a sum and a sum of squares, enough for a mean and a deviation
// without the single values: {1, 2, 3} gives n 3, sum 6 and sumOfSquares 14.
TimeSums Times(std::initializer_list<double> values) {
    TimeSums sums;
    for (double value : values) {
        ++sums.n;
        sums.sum += value;
        sums.sumOfSquares += value * value;
    }
    return sums;
}

// Fills the row by position, so the order must follow the fields of SearchCellRow; the three flags
// could change places and still compile.
SearchCellRow SearchCell(const std::string& group, const std::string& kind, RowId student, int size, bool present,
                         bool correct, bool typical, std::initializer_list<double> times) {
    return {group, kind, {student, "student" + std::to_string(student)}, size, present, correct, typical, Times(times)};
}

// Two students: the Hard search climbs 20 ms per symbol (student 1) and 30 ms (student 2), the
// Simple search stays flat; each run's first trial (atypical) is a slow 4000 ms at size 4.
std::vector<SearchCellRow> SearchRows() {
    std::vector<SearchCellRow> rows;
    for (RowId student : {1, 2}) {
        const double slope = student == 1 ? 20 : 30;
        for (int size : {4, 8, 16}) {
            // Student 1 gets 580, 660 and 820 ms and student 2 gets 620, 740 and 980 ms, so the
            // class means are 600, 700 and 900 ms, which is 25 ms per symbol.
            rows.push_back(SearchCell("A", "Hard", student, size, true, true, true, {500 + slope * size}));
            rows.push_back(SearchCell("-", "Simple", student, size, true, true, true, {450, 450}));
        }
        // A quick wrong answer: it has to raise the error rate but stay out of the mean, or the
        // slopes expected below would not come out.
        rows.push_back(SearchCell("A", "Hard", student, 8, true, false, true, {300}));
        rows.push_back(SearchCell("A", "Hard", student, 4, true, true, false, {4000}));
    }
    return rows;
}

TEST(ClassPictureTest, SearchPicturesAreSplitByKindAndLeaveOutTheFirstTrialsByDefault) {
    ClassPicture picture;
    picture.AddSearch(SearchRows());
    // The rows bring Hard first, so this order comes from SearchOrder and not from arrival.
    EXPECT_EQ(picture.Search().Kinds(&ClassPicture::SearchOrder),
              (std::vector<std::string>{"Simple search", "Hard search"}));
    EXPECT_EQ(picture.Search().Groups("Hard search"), (std::vector<std::string>{"Whole class", "Group A"}));
    const SearchSlopes& hard = picture.Search().Get("Hard search", "Whole class");
    EXPECT_NEAR(*hard.Slope(true), 25.0, 1e-9);
    EXPECT_NEAR(*picture.Search().Get("Simple search", "No group").Slope(true), 0.0, 1e-9);
    EXPECT_EQ(picture.SearchLeftOut(), 2);
    // At size 8 each student has one right and one wrong answer, so 2 of 4 are wrong.
    EXPECT_DOUBLE_EQ(*hard.Line(true).at(8).ErrorRate(), 2.0 / 4.0);

    const auto students = hard.Students();
    ASSERT_EQ(students.size(), 2u);
    EXPECT_NEAR(*students[0].slopePresent, 20.0, 1e-9);
    EXPECT_NEAR(*students[1].slopePresent, 30.0, 1e-9);
    // One right answer at each of the three sizes, plus the wrong one, makes four; the atypical
    // trial is in neither figure.
    EXPECT_EQ(students[0].right, 3);
    EXPECT_EQ(students[0].answered, 4);

    EXPECT_NE(ClassPictures::SearchComparison(picture).find("added 25.0 ms in the Hard search"), std::string::npos);
    EXPECT_NE(ClassPictures::SearchComparison(picture).find("and 0.0 ms in the Simple"), std::string::npos);

    // With every trial selected, the 4000 ms trials enter the mean at size 4, which becomes 2300
    // ms. They are still counted as atypical, but no longer as left out.
    ClassPicture every(TrialSelection::Every);
    every.AddSearch(SearchRows());
    EXPECT_EQ(every.SearchLeftOut(), 0);
    EXPECT_EQ(every.SearchAtypical(), 2);
    EXPECT_DOUBLE_EQ(every.Search().Get("Hard search", "Whole class").Line(true).at(4).right.Mean(),
                     (580 + 620 + 4000 + 4000) / 4.0);
}

TEST(ClassPictureTest, APointsIntervalIsStudentsTOnTheSpreadOfItsTimes) {
    TrialTimes times;
    for (double value : {1.0, 2.0, 3.0, 4.0, 5.0}) times.Add(value);
    EXPECT_DOUBLE_EQ(times.Mean(), 3.0);
    // The squared distances from the mean of 3 add up to 10, and dividing by n - 1 = 4 gives the
    // variance of 2.5.
    EXPECT_NEAR(*times.Deviation(), std::sqrt(2.5), 1e-12);
    // 2.776 is the two-sided 95% t value for 4 degrees of freedom, one fewer than the five times;
    // the half interval is about 1.96.
    EXPECT_NEAR(*times.HalfInterval(), 2.776 * std::sqrt(2.5) / std::sqrt(5.0), 1e-9);
    TrialTimes one;
    one.Add(700);
    // A single time has no spread to estimate, since n - 1 is zero, so the result is empty rather
    // than an interval of no width.
    EXPECT_FALSE(one.HalfInterval());
    // The expansion beyond the table meets the t distribution's known values.
    EXPECT_NEAR(TrialTimes::TQuantile(40), 2.021, 0.001);
    EXPECT_NEAR(TrialTimes::TQuantile(120), 1.980, 0.001);
}

TEST(ClassPictureTest, StroopPicturesAreSplitByTaskAndTheEffectIsAnotherColourMinusOwnInk) {
    const auto row = [](bool word, RowId student, bool matches, bool upright, bool correct, double time) {
        return StroopCellRow{"B", word, {student, "s" + std::to_string(student)}, matches, upright, correct, true,
                             Times({time})};
    };
    ClassPicture picture;
    // Naming the ink, own ink averages 610 ms (600 and 620) and another colour 740 ms (700 and
    // 780). The wrong 2500 ms answer stays out of that mean but is one error in three.
    picture.AddStroop({row(false, 1, true, true, true, 600), row(false, 1, false, true, true, 700),
                       row(false, 2, true, true, true, 620), row(false, 2, false, true, true, 780),
                       row(false, 1, false, true, false, 2500), row(true, 1, true, true, true, 500),
                       row(true, 1, false, true, true, 510)});
    const StroopEffect& ink = picture.Stroop().Get("Stroop, name the ink", "Whole class");
    EXPECT_DOUBLE_EQ(*ink.Effect(StroopEffect::Orientation::Upright), 740.0 - 610.0);
    // No upside-down row was added, so the effect is empty and not zero; the summary below words
    // it as "no data yet".
    EXPECT_FALSE(ink.Effect(StroopEffect::Orientation::UpsideDown));
    EXPECT_DOUBLE_EQ(*ink.At(StroopEffect::Orientation::Upright, false).ErrorRate(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(*picture.Stroop().Get("Stroop, read the word", "Group B").Effect(StroopEffect::Orientation::Upright),
                     10.0);
    const auto students = ink.Students();
    ASSERT_EQ(students.size(), 2u);
    // Student 2 alone: 780 - 620 = 160 ms.
    EXPECT_DOUBLE_EQ(*students[1].effectUpright, 160.0);
    EXPECT_EQ(ClassCharts::StroopSummary(ink),
              "Stroop effect (another colour minus own ink): upright: +130 ms; upside down: no data yet. 4 of 5 "
              "answers right.");
}

TEST(ClassPictureTest, IatScoresThatCannotBeRightStayOutOfTheMeansAndAreCounted) {
    // A run has a trial record exactly when a standard score is given, so leaving that score out
    // stands for a run whose trials never came.
    const auto run = [](RowId id, std::optional<double> app, std::optional<double> standard, bool fast) {
        IatScoreRow row;
        row.runId = id;
        row.group = "A";
        row.nickname = "n" + std::to_string(id);
        row.dScore = app;
        row.hasTrialRecord = standard.has_value();
        row.variant = standard ? "science" : "";
        row.standardD = standard;
        row.tooFast = fast;
        return row;
    };
    IatDistribution iat;
    // Runs 2 and 5 have app scores far out of range and are kept out, and run 3 has none, which is
    // counted apart. Run 2's standard score still counts, because the two scores are judged
    // separately.
    for (const IatScoreRow& row : {run(1, 0.4, 0.5, false), run(2, -42853.67, -0.2, true), run(3, std::nullopt, 2.3, false),
                                   run(4, -0.3, -1.9, false), run(5, 10.5, std::nullopt, false)}) {
        iat.Add(row);
    }
    EXPECT_EQ(iat.AppScores(), (std::vector<double>{0.4, -0.3}));
    EXPECT_EQ(iat.KeptOut(), 2);
    EXPECT_EQ(iat.NoScore(), 1);
    EXPECT_EQ(iat.StandardCounts()[IatDistribution::BandOf(0.5)], 1);
    EXPECT_EQ(iat.StandardCounts()[15], 1);  // 2.3 in the top band
    EXPECT_EQ(iat.StandardCounts()[0], 1);   // -1.9
    EXPECT_EQ(iat.TooFast(), 1);
    EXPECT_EQ(iat.WithRecord(), 4);
    const std::string summary = ClassCharts::IatSummary(iat);
    // Only 0.4 and -0.3 remain, so the mean and the median are both 0.05.
    EXPECT_NE(summary.find("App's score: mean 0.05, median 0.05 (2 runs)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("2 app scores are left out of the mean"), std::string::npos) << summary;
    // Run 5 has no trials and is not in the total, so one fast run of four gives 25%.
    EXPECT_NE(summary.find("1 of 4 runs with their trials (25%) were answered too fast"), std::string::npos) << summary;
}

TEST(ClassPictureTest, AFigureThatRoundsToZeroHasNoMinusSign) {
    // The sign has to be decided after rounding: -0.0049 to two places is zero and loses its
    // minus, while -0.006 becomes -0.01 and keeps it.
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {{-0.001, 2, "0.00"}, {-0.0049, 2, "0.00"}, {-0.006, 2, "-0.01"}, {0.0, 2, "0.00"},
                 {-0.04, 1, "0.0"},   {-1.5, 1, "-1.5"},    {12.34, 1, "12.3"}};
    for (const auto& c : cases) EXPECT_EQ(ClassCharts::Figure(c.value, c.decimals), c.shown) << c.value;
    EXPECT_EQ(ClassCharts::Figure(std::nullopt, 2), "–");
}

// A district's histogram: four-digit counts in narrow bars. Every count is written, and no two
// values written across run into each other.
TEST(ClassPictureTest, LargeCountsInAHistogramNeverRunTogether) {
    IatDistribution iat;
    for (int band = 0; band < IatDistribution::BANDS; ++band) {
        // The count grows by 7 from band to band, so neighbouring bars differ in height and their
        // labels have four digits.
        for (int run = 0; run < 1950 + 7 * band; ++run) {
            IatScoreRow row;
            // A little past the band's start, so that rounding at the edge cannot move the score
            // into the band below.
            row.dScore = IatDistribution::BandStart(band) + 0.1;
            row.standardD = IatDistribution::BandStart(band) + 0.1;
            row.hasTrialRecord = true;
            iat.Add(row);
        }
    }
    const std::string svg = ClassCharts::IatSvg("Whole class", iat);
    // Both patterns rely on the order in which the chart writes its attributes; a label is either
    // centred text with x and y, or turned text placed by a transform.
    const std::regex across(R"re(<text x="([0-9.]+)" y="([0-9.]+)" text-anchor="middle"[^>]*>([0-9]{4})</text>)re");
    const std::regex upright(R"re(<text transform="translate[^>]*>([0-9]{4})</text>)re");
    std::multiset<std::string> counts;
    std::map<std::string, std::vector<std::pair<double, double>>> spansByLine;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), across); it != std::sregex_iterator(); ++it) {
        // Takes a digit as 7.6 units wide: a four-digit label centred at 100 spans 84.8 to 115.2.
        const double centre = std::stod((*it)[1]), half = 7.6 * static_cast<double>((*it)[3].length()) / 2;
        spansByLine[(*it)[2]].push_back({centre - half, centre + half});
        counts.insert((*it)[3]);
    }
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), upright); it != std::sregex_iterator(); ++it) {
        counts.insert((*it)[1]);
    }
    // The product comes to BANDS, and labels written across and upright are counted together, so a
    // count dropped for lack of room would fail here.
    EXPECT_EQ(counts.size(), 2u * IatDistribution::BANDS / 2) << svg;
    for (auto& [line, spans] : spansByLine) {
        std::sort(spans.begin(), spans.end());
        // Once sorted by left edge, checking neighbours is enough to find an overlap on a line;
        // labels may touch.
        for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first) << "y " << line;
    }
}

TEST(ClassPictureTest, ChartsEscapeGroupNamesAndNoTextIsSmallerThan12Units) {
    ClassPicture picture;
    picture.AddSearch(SearchRows());
    const std::string svg = ClassCharts::SearchSvg("<b>&", picture.Search().Get("Hard search", "Whole class"));
    EXPECT_NE(svg.find("&lt;b&gt;&amp;"), std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    EXPECT_NE(svg.find("Mean time (ms)"), std::string::npos);
    EXPECT_NE(svg.find("Symbols shown"), std::string::npos);
    EXPECT_NE(svg.find(">Target present<"), std::string::npos);
    // An effect without any data must still draw a chart, with "none" in it.
    const std::string bars = ClassCharts::StroopSvg("Whole class", StroopEffect{});
    EXPECT_NE(bars.find(">none<"), std::string::npos);
    const std::regex size("font-size=\"([0-9.]+)\"");
    // Two of the three charts are empty, so the size rule is checked on their placeholder texts
    // too. These are SVG units, before the browser scales the chart.
    for (const std::string& chart : {svg, bars, ClassCharts::IatSvg("Whole class", IatDistribution{})}) {
        for (auto it = std::sregex_iterator(chart.begin(), chart.end(), size); it != std::sregex_iterator(); ++it) {
            EXPECT_GE(std::stod((*it)[1]), 12.0);
        }
    }
}

}  // namespace
}  // namespace server

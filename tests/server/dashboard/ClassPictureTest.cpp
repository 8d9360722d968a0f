#include "server/dashboard/charts/ClassCharts.h"
#include "server/dashboard/charts/ClassPicture.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// A small class: present trials rise 20 ms per symbol, absent ones 40 ms, from 500 ms at size 4.
std::vector<SearchMeanRow> SearchRows() {
    std::vector<SearchMeanRow> rows;
    for (int size : {4, 8, 16, 32}) {
        rows.push_back({"", size, true, 420.0 + 20 * size, 6});
        rows.push_back({"", size, false, 340.0 + 40 * size, 6});
        rows.push_back({"A", size, true, 400.0 + 10 * size, 3});
        rows.push_back({"-", size, false, 300.0 + 50 * size, 2});
    }
    return rows;
}

TEST(ClassPictureTest, SearchSlopesAreTheLeastSquaresLineThroughTheMeans) {
    ClassPicture picture;
    picture.AddSearch(SearchRows());
    const SearchSlopes& whole = picture.Search("Whole class");
    EXPECT_DOUBLE_EQ(*SearchSlopes::Slope(whole.Present()), 20.0);
    EXPECT_DOUBLE_EQ(*SearchSlopes::Slope(whole.Absent()), 40.0);
    EXPECT_DOUBLE_EQ(whole.Present().at(16).Mean(), 740.0);
    EXPECT_EQ(whole.Trials(), 48);
    EXPECT_DOUBLE_EQ(*SearchSlopes::Slope(picture.Search("A").Present()), 10.0);
    EXPECT_FALSE(SearchSlopes::Slope(picture.Search("A").Absent()));
    EXPECT_DOUBLE_EQ(*SearchSlopes::Slope(picture.Search("No group").Absent()), 50.0);
    EXPECT_EQ(picture.SearchGroups(), (std::vector<std::string>{"Whole class", "A", "No group"}));
    EXPECT_EQ(ClassCharts::SearchSummary(whole),
              "Target present: 20.0 ms per extra symbol; target absent: 40.0 ms per extra symbol. 48 trials "
              "answered "
              "correctly.");
}

TEST(ClassPictureTest, UnevenlySpacedSetSizesStillGiveTheTrueSlope) {
    // Means on the line 300 + 25 x at sizes 3, 5 and 12: a slope from the two ends alone would
    // agree, but a mean of the steps between neighbours weighted by step count would not.
    SearchSlopes slopes;
    for (int size : {3, 5, 12}) slopes.AddMean(size, true, 300.0 + 25 * size, 10);
    EXPECT_NEAR(*SearchSlopes::Slope(slopes.Present()), 25.0, 1e-9);
}

TEST(ClassPictureTest, StroopEffectIsOtherColourMinusOwnInkPerOrientation) {
    ClassPicture picture;
    picture.AddStroop({{"", true, true, 600, 10},
                       {"", false, true, 700, 10},
                       {"", true, false, 800, 5},
                       {"", false, false, 1000, 5},
                       {"B", true, true, 650, 4}});
    const StroopEffect& whole = picture.Stroop("Whole class");
    EXPECT_DOUBLE_EQ(*whole.Effect(StroopEffect::Orientation::Upright), 100.0);
    EXPECT_DOUBLE_EQ(*whole.Effect(StroopEffect::Orientation::UpsideDown), 200.0);
    EXPECT_FALSE(picture.Stroop("B").Effect(StroopEffect::Orientation::Upright));
    EXPECT_EQ(ClassCharts::StroopSummary(whole),
              "Stroop effect (other colour minus own ink): upright: +100 ms; upside down: +200 ms. 30 trials "
              "answered "
              "correctly.");
}

TEST(ClassPictureTest, IatScoresFallIntoQuarterBandsWithTheEndsClosed) {
    ClassPicture picture;
    picture.AddIat({{1, "A", "sam", -0.3},
                    {2, "A", "kim", 0.46},
                    {3, "-", "lee", 2.0},
                    {4, "-", "max", -2.0},
                    {5, "B", "ann", 0.0},
                    {6, "B", "joe", 3.5}});
    const IatDistribution& whole = picture.Iat("Whole class");
    EXPECT_EQ(whole.Mean().count, 6);
    EXPECT_EQ(whole.Counts()[0], 1);   // -2.0
    EXPECT_EQ(whole.Counts()[6], 1);   // -0.3 in [-0.5, -0.25)
    EXPECT_EQ(whole.Counts()[8], 1);   // 0.0 in [0, 0.25)
    EXPECT_EQ(whole.Counts()[9], 1);   // 0.46 in [0.25, 0.5)
    EXPECT_EQ(whole.Counts()[15], 2);  // 2.0, and 3.5 outside the range
    EXPECT_EQ(whole.OutOfRange(), 1);
    EXPECT_EQ(picture.Iat("A").Mean().count, 2);
    EXPECT_EQ(picture.IatGroups(), (std::vector<std::string>{"Whole class", "A", "B", "No group"}));
}

TEST(ClassPictureTest, ChartsNameWhatTheyMeasureAndEscapeGroupNames) {
    ClassPicture picture;
    picture.AddSearch(SearchRows());
    const std::string svg = ClassCharts::SearchSvg("<b>&", picture.Search("Whole class"));
    EXPECT_NE(svg.find("Visual search time by set size: &lt;b&gt;&amp;"), std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    EXPECT_NE(svg.find("Mean response time (ms)"), std::string::npos);
    EXPECT_NE(svg.find("Set size (symbols shown)"), std::string::npos);
    EXPECT_NE(svg.find("Target present"), std::string::npos);
    EXPECT_NE(svg.find(">740<"), std::string::npos);  // the value at size 16 on the present line

    const std::string bars = ClassCharts::StroopSvg("Whole class", StroopEffect{});
    EXPECT_NE(bars.find(">none<"), std::string::npos);
}

}  // namespace
}  // namespace server

/*
 * Turns the gathered results of one group into SVG charts and into short summary sentences. The
 * chart functions copy figures out of a picture object into chart data, which LineChart or
 * BarChart then draws. The summary functions read the same kind of picture object and put its
 * slopes, effects or means into words. Small local helpers carry the shared rules: a missing value
 * stays missing rather than becoming 0, and long group names are shortened for titles. Nothing is
 * kept between calls, so they can be made in any order.
 */
#include "server/dashboard/charts/ClassCharts.h"

#include "server/dashboard/charts/BarChart.h"
#include "server/dashboard/charts/LineChart.h"
#include "server/dashboard/charts/Spread.h"

#include <fmt/format.h>

#include <array>
#include <set>

namespace server {
namespace {

constexpr const char* MEAN_TIME = "Mean time (ms)";
// The bands of the IAT pictures: half a D wide from -2 to 2, so the bars stay readable on a phone.
constexpr int IAT_BANDS_PER_BAR = 2;

// Builds one chart line from the mean time of right answers at each set size. The map hands out
// its sizes in ascending order, which gives LineSeries the increasing x it expects. A size without
// a right answer gets no point, because Mean() would return 0 there and pull the line down to the
// axis.
LineSeries Line(const std::string& name, const std::map<int, SearchSlopes::Cell>& cells) {
    LineSeries series{name, {}};
    for (const auto& [size, cell] : cells) {
        if (cell.right.Empty()) continue;
        series.points.push_back({static_cast<double>(size), cell.right.Mean(), cell.right.HalfInterval()});
    }
    return series;
}

std::string SlopeText(const char* what, std::optional<double> slope) {
    if (!slope) return fmt::format("{}: not enough set sizes yet", what);
    return fmt::format("{}: {:.1f} ms per extra symbol", what, *slope);
}

// The sign is always printed, so a slowdown of 42.3 ms reads "+42 ms" and cannot be mistaken for a
// plain duration.
std::string EffectText(const char* what, std::optional<double> effect) {
    if (!effect) return fmt::format("{}: no data yet", what);
    return fmt::format("{}: {:+.0f} ms", what, *effect);
}

// A group name as a chart title holds it: a long one is cut (at a character, not inside one) so
// the title stays inside the picture; the page's text around the chart has it whole.
std::string TitleGroup(const std::string& group) {
    constexpr std::size_t MOST = 28;
    if (group.size() <= MOST) return group;
    // The limit counts bytes, not characters. A UTF-8 continuation byte has 10 as its top two
    // bits, so the cut steps back until it stands at the start of a character. With a two-byte
    // character in bytes 27 and 28, the cut moves from 28 to 27 and the whole character is
    // dropped. Reading group[cut] is in range because the name is longer than MOST here.
    std::size_t cut = MOST;
    while (cut > 0 && (static_cast<unsigned char>(group[cut]) & 0xC0) == 0x80) --cut;
    return group.substr(0, cut) + "…";
}

std::string Answers(long long right, long long answered) {
    return fmt::format("{} of {} {} right", right, answered, answered == 1 ? "answer" : "answers");
}

std::string Runs(std::size_t count) {
    return fmt::format("{} {}", count, count == 1 ? "run" : "runs");
}

// An empty cell gives no value instead of the 0.0 that Mean() returns, so the chart can tell "no
// right answers" from a mean of 0 ms.
std::optional<double> Value(const StroopEffect::Cell& cell) {
    if (cell.right.Empty()) return std::nullopt;
    return cell.right.Mean();
}

std::array<long long, IatDistribution::BANDS / IAT_BANDS_PER_BAR> Wide(
    const std::array<long long, IatDistribution::BANDS>& counts) {
    std::array<long long, IatDistribution::BANDS / IAT_BANDS_PER_BAR> wide{};
    // Integer division pairs neighbours: bands 0 and 1 go into bar 0, bands 14 and 15 into bar 7.
    // IAT_BANDS_PER_BAR must divide BANDS evenly, or the last bands would index past the end of
    // the array.
    for (int band = 0; band < IatDistribution::BANDS; ++band) wide[band / IAT_BANDS_PER_BAR] += counts[band];
    return wide;
}

}  // namespace

std::string ClassCharts::Figure(std::optional<double> value, int decimals) {
    if (!value) return "–";
    std::string text = fmt::format("{:.{}f}", *value, decimals);
    // A value that rounds to zero is no negative figure: "0.00", not "-0.00".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string ClassCharts::SearchSvg(const std::string& group, const SearchSlopes& search) {
    LineChartData data;
    data.title = TitleGroup(group);
    data.yLabel = MEAN_TIME;
    data.xLabel = "Symbols shown";
    // The set merges the sizes of both lines, sorted and without duplicates, so a size seen in
    // just one of them still gets its tick. Sizes whose cells hold no right answers are included
    // too, though Line() draws no point for them.
    std::set<int> sizes;
    for (bool present : {true, false}) {
        for (const auto& [size, cell] : search.Line(present)) sizes.insert(size);
    }
    for (int size : sizes) data.xTicks.push_back(size);
    // The position in this list picks each line's colour and dash, and where two points tie, the
    // earlier series has its label above.
    data.series = {Line("Target present", search.Line(true)), Line("Target absent", search.Line(false))};
    return LineChart::Svg(data);
}

std::string ClassCharts::StroopSvg(const std::string& group, const StroopEffect& stroop) {
    using Orientation = StroopEffect::Orientation;
    BarChartData data;
    data.title = TitleGroup(group);
    data.yLabel = MEAN_TIME;
    data.xLabel = "How the word was shown";
    data.categories = {"Upright", "Upside down"};
    for (bool matches : {true, false}) {
        BarSeries series{matches ? "Word names its ink" : "Another colour", {}, {}};
        // The orientations must run in the same order as data.categories, since values and
        // intervals are matched to categories by position alone.
        for (Orientation orientation : {Orientation::Upright, Orientation::UpsideDown}) {
            const StroopEffect::Cell& cell = stroop.At(orientation, matches);
            series.values.push_back(Value(cell));
            series.intervals.push_back(cell.right.HalfInterval());
        }
        data.series.push_back(std::move(series));
    }
    return BarChart::Svg(data);
}

std::string ClassCharts::IatSvg(const std::string& group, const IatDistribution& iat) {
    BarChartData data;
    data.title = TitleGroup(group);
    data.yLabel = "Runs";
    data.xLabel = "Score (each bar half a point wide)";
    data.histogram = true;
    // Categories name just the left edge of each bar, so the right end of the axis needs its own
    // label: band 16 would start at -2 + 16 * 0.25 = 2.
    data.lastEdge = fmt::format("{:g}", IatDistribution::BandStart(IatDistribution::BANDS));
    BarSeries standard{"Standard D", {}, {}};
    BarSeries app{"App's score", {}, {}};
    const auto standardCounts = Wide(iat.StandardCounts());
    const auto appCounts = Wide(iat.AppCounts());
    for (std::size_t bar = 0; bar < standardCounts.size(); ++bar) {
        // The bar index is turned back into a narrow band to find its left edge: bar 3 starts at
        // band 6, which is -2 + 6 * 0.25 = -0.5.
        data.categories.push_back(
            fmt::format("{:g}", IatDistribution::BandStart(static_cast<int>(bar) * IAT_BANDS_PER_BAR)));
        standard.values.push_back(static_cast<double>(standardCounts[bar]));
        app.values.push_back(static_cast<double>(appCounts[bar]));
    }
    data.series = {standard, app};
    data.labelEvery = 2;
    return BarChart::Svg(data);
}

std::string ClassCharts::SearchSummary(const SearchSlopes& search) {
    return fmt::format("{}; {}. {}.", SlopeText("Target present", search.Slope(true)),
                       SlopeText("target absent", search.Slope(false)), Answers(search.Right(), search.Answered()));
}

std::string ClassCharts::StroopSummary(const StroopEffect& stroop) {
    using Orientation = StroopEffect::Orientation;
    return fmt::format("Stroop effect (another colour minus own ink): {}; {}. {}.",
                       EffectText("upright", stroop.Effect(Orientation::Upright)),
                       EffectText("upside down", stroop.Effect(Orientation::UpsideDown)),
                       Answers(stroop.Right(), stroop.Answered()));
}

// Builds the text piece by piece and leaves out each sentence that has nothing to report. The
// first count covers all runs added. The two score sentences give counts of their own, which can
// be smaller: a standard D needs a trial record, and an app score may be absent or kept out.
std::string ClassCharts::IatSummary(const IatDistribution& iat) {
    const auto runs = static_cast<long long>(iat.Runs().size());
    std::string text = Runs(static_cast<std::size_t>(runs)) + ".";
    if (!iat.StandardScores().empty()) {
        text += fmt::format(" Standard D: mean {}, median {} ({}).", Figure(Spread::Mean(iat.StandardScores()), 2),
                            Figure(Spread::Median(iat.StandardScores()), 2), Runs(iat.StandardScores().size()));
    }
    if (!iat.AppScores().empty()) {
        text += fmt::format(" App's score: mean {}, median {} ({}).", Figure(Spread::Mean(iat.AppScores()), 2),
                            Figure(Spread::Median(iat.AppScores()), 2), Runs(iat.AppScores().size()));
    }
    if (iat.WithRecord() > 0) {
        // The share is taken among runs with a trial record, since tooFast is not counted for the
        // others: 3 of 12 such runs gives 25%, however many runs there are in total. The check
        // above also prevents a division by zero.
        text += fmt::format(" {} of {} runs with their trials ({:.0f}%) were answered too fast to trust.", iat.TooFast(),
                            iat.WithRecord(), 100.0 * static_cast<double>(iat.TooFast()) / static_cast<double>(iat.WithRecord()));
    }
    if (iat.NoScore() > 0) {
        text += fmt::format(" {} {} no score: the answers were too even to compare.", iat.NoScore(),
                            iat.NoScore() == 1 ? "run has" : "runs have");
    }
    if (iat.KeptOut() > 0) {
        text += fmt::format(" {} app {} left out of the mean: beyond -10 to 10, no real result can be.",
                            iat.KeptOut(), iat.KeptOut() == 1 ? "score is" : "scores are");
    }
    return text;
}

}  // namespace server

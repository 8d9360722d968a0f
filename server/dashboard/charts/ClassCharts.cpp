#include "server/dashboard/charts/ClassCharts.h"

#include "server/dashboard/charts/BarChart.h"
#include "server/dashboard/charts/LineChart.h"

#include <fmt/format.h>

#include <set>

namespace server {
namespace {

constexpr const char* MEAN_TIME = "Mean response time (ms)";

LineSeries Line(const std::string& name, const std::map<int, MeanAccumulator>& means) {
    LineSeries series{name, {}};
    for (const auto& [size, mean] : means) series.points.push_back({static_cast<double>(size), mean.Mean()});
    return series;
}

std::string SlopeText(const char* what, const std::map<int, MeanAccumulator>& means) {
    const auto slope = SearchSlopes::Slope(means);
    if (!slope) return fmt::format("{}: not enough set sizes yet", what);
    return fmt::format("{}: {:.1f} ms per extra symbol", what, *slope);
}

std::string EffectText(const char* what, std::optional<double> effect) {
    if (!effect) return fmt::format("{}: no data yet", what);
    return fmt::format("{}: {:+.0f} ms", what, *effect);
}

// A group name as a chart title holds it: a long one is cut (at a character, not inside one) so
// the title stays inside the picture; the page's text around the chart has it whole.
std::string TitleGroup(const std::string& group) {
    constexpr std::size_t MOST = 24;
    if (group.size() <= MOST) return group;
    std::size_t cut = MOST;
    while (cut > 0 && (static_cast<unsigned char>(group[cut]) & 0xC0) == 0x80) --cut;
    return group.substr(0, cut) + "…";
}

std::string Trials(long long count) {
    return fmt::format("{} {}", count, count == 1 ? "trial" : "trials");
}

}  // namespace

std::string ClassCharts::SearchSvg(const std::string& group, const SearchSlopes& search) {
    LineChartData data;
    data.title = fmt::format("Visual search time by set size: {}", TitleGroup(group));
    data.yLabel = MEAN_TIME;
    data.xLabel = "Set size (symbols shown)";
    std::set<int> sizes;
    for (const auto* line : {&search.Present(), &search.Absent()}) {
        for (const auto& [size, mean] : *line) sizes.insert(size);
    }
    for (int size : sizes) data.xTicks.push_back(size);
    data.series = {Line("Target present", search.Present()), Line("Target absent", search.Absent())};
    return LineChart::Svg(data);
}

std::string ClassCharts::StroopSvg(const std::string& group, const StroopEffect& stroop) {
    using Orientation = StroopEffect::Orientation;
    const auto value = [&](Orientation orientation, bool matches) -> std::optional<double> {
        const MeanAccumulator& mean = stroop.Mean(orientation, matches);
        if (mean.Empty()) return std::nullopt;
        return mean.Mean();
    };
    BarChartData data;
    data.title = fmt::format("Stroop time by word: {}", TitleGroup(group));
    data.yLabel = MEAN_TIME;
    data.xLabel = "How the word was shown";
    data.categories = {"Upright", "Upside down"};
    data.series = {
        {"Word names its ink", {value(Orientation::Upright, true), value(Orientation::UpsideDown, true)}},
        {"Word names another colour",
         {value(Orientation::Upright, false), value(Orientation::UpsideDown, false)}},
    };
    return BarChart::Svg(data);
}

std::string ClassCharts::IatSvg(const std::string& group, const IatDistribution& iat) {
    BarChartData data;
    data.title = fmt::format("IAT scores: {}", TitleGroup(group));
    data.yLabel = "Runs";
    data.xLabel = "D score (each bar a band a quarter wide)";
    data.labelEvery = 2;
    data.histogram = true;
    data.lastEdge = fmt::format("{:g}", IatDistribution::BandStart(IatDistribution::BANDS));
    BarSeries runs{"Runs in this band", {}};
    for (int band = 0; band < IatDistribution::BANDS; ++band) {
        data.categories.push_back(fmt::format("{:g}", IatDistribution::BandStart(band)));
        const long long count = iat.Counts()[band];
        runs.values.push_back(static_cast<double>(count));
    }
    data.series = {runs};
    return BarChart::Svg(data);
}

std::string ClassCharts::SearchSummary(const SearchSlopes& search) {
    return fmt::format("{}; {}. {} answered correctly.", SlopeText("Target present", search.Present()),
                       SlopeText("target absent", search.Absent()), Trials(search.Trials()));
}

std::string ClassCharts::StroopSummary(const StroopEffect& stroop) {
    using Orientation = StroopEffect::Orientation;
    return fmt::format("Stroop effect (other colour minus own ink): {}; {}. {} answered correctly.",
                       EffectText("upright", stroop.Effect(Orientation::Upright)),
                       EffectText("upside down", stroop.Effect(Orientation::UpsideDown)),
                       Trials(stroop.Trials()));
}

std::string ClassCharts::IatSummary(const IatDistribution& iat) {
    const long long runs = iat.Mean().count;
    std::string text =
        fmt::format("{} {}, mean D score {:.2f}.", runs, runs == 1 ? "run" : "runs", iat.Mean().Mean());
    if (iat.OutOfRange() > 0) {
        text += fmt::format(" {} outside -2 to 2, shown in the end bars.", iat.OutOfRange());
    }
    return text;
}

}  // namespace server

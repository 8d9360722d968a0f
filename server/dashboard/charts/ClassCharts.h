// Draws the class's pictures as SVG, one chart per group of one kind of run, each point or bar
// with its 95% interval, and the one-line summaries a teacher can read out under each.
#pragma once

#include "server/dashboard/charts/ClassPicture.h"

#include <string>

namespace server {

class ClassCharts {
public:
    static std::string SearchSvg(const std::string& group, const SearchSlopes& search);
    static std::string StroopSvg(const std::string& group, const StroopEffect& stroop);
    static std::string IatSvg(const std::string& group, const IatDistribution& iat);

    static std::string SearchSummary(const SearchSlopes& search);
    static std::string StroopSummary(const StroopEffect& stroop);
    static std::string IatSummary(const IatDistribution& iat);

    // "12.3" for a value, "–" (no value) when there is none: one form for every figure shown.
    static std::string Figure(std::optional<double> value, int decimals);
};

}  // namespace server

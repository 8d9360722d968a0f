// Draws a class's pictures as SVG, one chart per group (the whole class first), each with a
// one-line summary a teacher can read out: the search slopes, the Stroop effect, the mean D score.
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
};

}  // namespace server

// The tables under each class picture: every point with its number of right answers, mean, 95%
// interval and share of wrong answers; and every student with their own slope or effect and
// their right answers, closed by the class's mean and median of the students' values.
#pragma once

#include "server/dashboard/charts/ClassPicture.h"

#include <string>

namespace server {

class PictureTables {
public:
    static std::string SearchPoints(const SearchSlopes& search);
    static std::string SearchStudents(const SearchSlopes& search);
    static std::string StroopPoints(const StroopEffect& stroop);
    static std::string StroopStudents(const StroopEffect& stroop);
    // A counted class's runs are not listed: the table says how many there are instead.
    static std::string IatRuns(const IatDistribution& iat, bool listed);
};

}  // namespace server

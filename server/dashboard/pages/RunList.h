// How a student's runs read on the dashboard: their counts by experiment ("12 visual search,
// 3 Stroop") and the table of the runs, newest first, with what was run and the trials answered.
#pragma once

#include "server/dashboard/pages/ClassRoster.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class RunList {
public:
    static std::string Counts(const RosterStudent& student);
    // `iat` names the kind of each IAT run (known from its trial record).
    static std::string Table(const std::vector<RunRecord>& runs, const std::unordered_map<RowId, IatScoreRow>& iat);
};

}  // namespace server

// One student's runs in a class the dashboard counts rather than lists: the whole page (opened
// from the class page's link, the way without scripts) or only the table the class page's script
// puts in place.
#pragma once

#include "server/dashboard/pages/ClassRoster.h"
#include "server/dashboard/pages/HtmlPage.h"

#include <string>
#include <unordered_map>

namespace server {

class StudentRunsPage {
public:
    static std::string Html(const PageTeacher& teacher, const ClassRecord& record, const RosterStudent& student,
                            const std::unordered_map<RowId, IatScoreRow>& iat);
    static std::string Table(const RosterStudent& student, const std::unordered_map<RowId, IatScoreRow>& iat);
};

}  // namespace server

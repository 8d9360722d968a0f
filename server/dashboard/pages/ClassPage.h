// One class: its portal code, the downloads, the students by nickname with their runs (each
// student's runs fold out), and the class pictures of the three experiments, for the whole class
// and for each split-test group.
#pragma once

#include "server/dashboard/charts/ClassPicture.h"
#include "server/dashboard/pages/ClassRoster.h"
#include "server/dashboard/pages/HtmlPage.h"

#include <string>
#include <vector>

namespace server {

class ClassPage {
public:
    static std::string Html(const PageTeacher& teacher, const ClassRecord& record,
                            const std::vector<RosterStudent>& roster, const ClassPicture& picture);

private:
    static std::string Students(const std::string& base, const std::vector<RosterStudent>& roster);
    static std::string RunTable(const std::vector<RunRecord>& runs);
    static std::string Charts(const ClassPicture& picture);
};

}  // namespace server

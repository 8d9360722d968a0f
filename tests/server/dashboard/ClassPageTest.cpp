// The class page's list of students and their runs, for a small class and for a large roster
// whose runs are all listed: every student once, in the roster's order, each with every one of
// their runs, newest first, and nothing between.
#include "server/dashboard/pages/ClassPage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace server;

std::vector<RosterStudent> Roster(int students, int runsEach) {
    std::vector<RosterStudent> roster;
    for (int s = 0; s < students; ++s) {
        RosterStudent student{s + 1, fmt::format("student{:04}", s), "A", {}, {}};
        for (int r = runsEach - 1; r >= 0; --r) {
            RunRecord run;
            run.id = s * runsEach + r + 1;
            run.kind = ExperimentKind::VisualSearch;
            run.testType = "Simple";
            run.trialCount = 100 + r;  // names the run in its row
            run.entryTime = "03/14/2025 09:00:00.000";
            student.runs.push_back(run);
        }
        student.runsByKind[0] = runsEach;
        roster.push_back(std::move(student));
    }
    return roster;
}

TEST(ClassPage, ListsEveryStudentAndRunInOrderForASmallClassAndALargeOne) {
    for (const auto& [students, runsEach] : {std::pair{3, 4}, std::pair{40, 200}}) {
        const auto roster = Roster(students, runsEach);
        const std::string page = ClassPage::Html({"ms.khan", "token"}, {1, "CODE1", "Class", false, 0, {}}, roster,
                                                 ClassPicture{}, {});
        std::size_t at = 0;
        for (const RosterStudent& student : roster) {
            at = page.find("<strong class=\"nickname\">" + student.nickname + "</strong>", at);
            ASSERT_NE(at, std::string::npos) << student.nickname << " of " << students;
            const std::size_t end = page.find("</details>", at);
            for (const RunRecord& run : student.runs) {
                at = page.find(fmt::format("<td class=\"number\">{}</td>", run.trialCount), at);
                ASSERT_LT(at, end) << student.nickname << "'s run " << run.id << " of " << students;
            }
            at = end;
        }
        EXPECT_EQ(page.find("<strong class=\"nickname\">", at), std::string::npos);
    }
}

}  // namespace

// A class with more runs than the dashboard lists at once: its page counts each student's runs and
// links to them; the link (and the table the page's script loads) shows exactly the runs the
// listed page would show for that student, only to the teacher of that class.
#include "server/dashboard/pages/HtmlText.h"
#include "server/dashboard/pages/RunList.h"
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/store/StoreBackends.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using server::HtmlText;
using server::RowId;
using support::Backend;
using support::DashboardClient;
using support::DashboardServer;

// Lists a class's runs up to three.
constexpr std::int64_t LISTED = 3;
// Mixes a two-byte letter, spaces, an ampersand and tags, so one nickname tests both the
// percent-encoding in an address and the HTML escaping in a page.
const std::string ODD_NICKNAME = "Zoë & <b>jo</b>";

// Returns what lies between the first `open` at or after `from` and the next `close` behind it.
// Gives an empty string when either marker is missing, which callers can't tell from an empty
// value.
std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(close, start + open.size());
    return end == std::string::npos ? std::string{}
                                    : text.substr(start + open.size(), end - start - open.size());
}

// Undoes only the ampersand reference, the one a link's parameters need. The search resumes one
// character after each replacement, so text that was escaped twice loses one layer: "&amp;amp;"
// becomes "&amp;" and stops there.
std::string Unescaped(std::string text) {
    for (std::size_t at = text.find("&amp;"); at != std::string::npos; at = text.find("&amp;", at + 1)) {
        text.replace(at, 5, "&");
    }
    return text;
}

// Both classes belong to ms.khan and mr.lee has none. `large` starts with eight runs, above
// LISTED, so its page counts them; `small` starts with one, so a test can add runs up to the limit
// and past it.
class StudentRunsTest : public testing::TestWithParam<Backend> {
protected:
    // A skip here also keeps the test body from running, so the bodies can use `dashboard` and
    // `client` without checking them.
    void SetUp() override {
        std::string whyNot;
        const auto url = support::DatabaseUrl(GetParam(), whyNot);
        if (!url) GTEST_SKIP() << "PostgreSQL dashboard tests skipped: " << whyNot;
        dashboard = std::make_unique<DashboardServer>(*url, LISTED);
        const RowId khan = dashboard->AddTeacher("ms.khan", "correct horse battery");
        dashboard->AddTeacher("mr.lee", "another horse battery");
        client = std::make_unique<DashboardClient>(dashboard->Port());
        ASSERT_EQ(client->SignIn("ms.khan", "correct horse battery")->status, 303);
        large = dashboard->AddClass("BIG1", "Year 9 all", khan);
        // A student on a tablet, two students sharing a laptop, runs of a nickname no device row
        // holds, and an IAT run.
        dashboard->UseDevice("tablet-1");
        ASSERT_TRUE(dashboard->Store().NoteStudent(large, "tablet-1", dashboard->Now()).Ok());
        dashboard->AddSearchRun(large, "amara", "A", support::FixedSearchTrials());
        dashboard->AddStroopRun(large, "amara", "A", support::FixedStroopTrials());
        dashboard->AddSearchRun(large, "amara", "A", support::FixedSearchTrials(), "Hard");
        dashboard->UseDevice("laptop-3");
        ASSERT_TRUE(dashboard->Store().NoteStudent(large, "laptop-3", dashboard->Now()).Ok());
        dashboard->AddSearchRun(large, "priya", "B", support::FixedSearchTrials());
        // The laptop is noted again between priya's run and sam's, so that the two nicknames count
        // as two students although they share a device. With amara, the odd nickname and kofi that
        // makes the five students the first test expects.
        ASSERT_TRUE(dashboard->Store().NoteStudent(large, "laptop-3", dashboard->Now()).Ok());
        dashboard->AddStroopRun(large, "sam", "A", support::FixedStroopTrials());
        dashboard->UseDevice("");
        // No student is noted for these two runs, so they are grouped by nickname alone and their
        // address carries `nickname=`, as the first test checks.
        dashboard->AddSearchRun(large, ODD_NICKNAME, "B", support::FixedSearchTrials());
        dashboard->AddStroopRun(large, ODD_NICKNAME, "B", support::FixedStroopTrials());
        dashboard->AddIatRun(large, "kofi", "A", 0.46);  // from a device of its own
        small = dashboard->AddClass("SMALL1", "Year 9 set 2", khan);
        dashboard->UseDevice("tablet-2");
        ASSERT_TRUE(dashboard->Store().NoteStudent(small, "tablet-2", dashboard->Now()).Ok());
        dashboard->AddSearchRun(small, "nia", "A", support::FixedSearchTrials());
    }

    // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // With no answer the caller gets an empty page, and its own searches then fail.
    std::string ClassPage(RowId classId) {
        auto answer = client->Get("/dashboard/classes/" + std::to_string(classId));
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? answer->body : "";
    }

    // The address a student's section of the class page loads its runs from.
    static std::string RunsAddress(const std::string& page, const std::string& nickname) {
        // The closing tag is part of the search, so a nickname can't match the start of a longer
        // one. The page holds the nickname escaped, so it is escaped here too.
        const std::size_t at =
            page.find("<strong class=\"nickname\">" + HtmlText::Escape(nickname) + "</strong>");
        if (at == std::string::npos) return {};
        // The nickname stands inside its section, so the search goes backwards to the nearest
        // opening tag, and the address is read from there on.
        const std::size_t section = page.rfind("<details", at);
        return Unescaped(Between(page, "data-runs=\"", "\"", section));
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    std::unique_ptr<DashboardServer> dashboard;
    std::unique_ptr<DashboardClient> client;
    RowId large = 0;
    RowId small = 0;
};

// Loads the roster straight from the store with a limit of 1000, far above the eight runs, and
// holds each student's section, loaded table and full page against it.
TEST_P(StudentRunsTest, EachStudentsRunsOnRequestAreTheRunsTheListedPageShows) {
    const std::string page = ClassPage(large);
    EXPECT_NE(page.find("5 students · 8 runs"), std::string::npos);
    EXPECT_NE(page.find("<script src=\"/dashboard/class-page.js\" defer></script>"), std::string::npos);
    EXPECT_EQ(page.find("<th>When (student's clock)</th>"), std::string::npos)
        << "a counted class lists no run";
    // What the page would list for each student, with every run of the class read.
    auto roster = server::ClassRoster::Load(dashboard->Store(), large, 1000);
    auto scores = dashboard->Store().IatScores(large);
    ASSERT_TRUE(roster && scores);
    std::unordered_map<RowId, server::IatScoreRow> iat;
    for (const server::IatScoreRow& row : *scores) iat[row.runId] = row;
    ASSERT_EQ(roster->size(), 5U);
    // The letter ë is the two bytes C3 AB. The nickname's own ampersand must appear as %26, or it
    // would end the parameter early; the plain one at the end shows that another parameter
    // follows.
    EXPECT_NE(RunsAddress(page, ODD_NICKNAME).find("?nickname=Zo%C3%AB%20%26%20%3Cb%3Ejo%3C%2Fb%3E&"),
              std::string::npos);
    for (const server::RosterStudent& student : *roster) {
        SCOPED_TRACE(student.nickname);
        EXPECT_NE(page.find(HtmlText::Escape(student.nickname) + "</strong><span class=\"meta\">· " +
                            (student.group == "A" ? "Group A" : "Group B") + " · " +
                            server::RunList::Counts(student) + "</span>"),
                  std::string::npos);
        const std::string table = RunsAddress(page, student.nickname);
        // The cut below relies on this: without the part, `find` gives npos and `whole` would be
        // the same address as `table`.
        ASSERT_NE(table.find("&part=table"), std::string::npos);
        auto part = client->Get(table);
        ASSERT_TRUE(part);
        ASSERT_EQ(part->status, 200);
        // Compares the whole body, so the answer must be the bare table with no page around it.
        EXPECT_EQ(part->body, server::RunList::Table(student.runs, iat));
        // The page of the runs, the way without scripts, shows the same table.
        const std::string whole = table.substr(0, table.find("&part=table"));
        // The address sits in an attribute, so it is escaped again before the search. The "<"
        // after the word pins its ending: amara's link reads "Show the 3 runs", priya's "Show the
        // 1 run".
        EXPECT_NE(
            page.find("href=\"" + HtmlText::Escape(whole) + "\">Show the " +
                      std::to_string(student.runs.size()) + (student.runs.size() == 1 ? " run<" : " runs<")),
            std::string::npos);
        auto full = client->Get(whole);
        ASSERT_TRUE(full);
        EXPECT_EQ(full->status, 200);
        EXPECT_NE(full->body.find("<h1>" + HtmlText::Escape(student.nickname) + "</h1>"), std::string::npos);
        EXPECT_NE(full->body.find(part->body), std::string::npos);
    }
}

// LISTED is three, so the cases stand on both sides of the limit: three runs are still listed,
// four are counted.
TEST_P(StudentRunsTest, AClassUpToTheLimitListsItsRunsAndOneAboveItCountsThem) {
    // With the run from SetUp, nia now has two searches and kofi one IAT, three runs in all.
    dashboard->AddSearchRun(small, "nia", "A", support::FixedSearchTrials());
    dashboard->AddIatRun(small, "kofi", "A", 0.46);
    const struct {
        int runs;
        bool listed;
    } cases[] = {{3, true}, {4, false}};
    for (const auto& c : cases) {
        // The cases share one class and must stay in this order, since the second adds its fourth
        // run to the three already there.
        if (c.runs == 4) dashboard->AddSearchRun(small, "nia", "A", support::FixedSearchTrials());
        SCOPED_TRACE(c.runs);
        const std::string page = ClassPage(small);
        EXPECT_NE(page.find("2 students · " + std::to_string(c.runs) + " runs"), std::string::npos);
        // Every run but kofi's IAT is a search of nia's, so her count is one less than the total:
        // 2 of 3, then 3 of 4.
        EXPECT_NE(
            page.find(fmt::format("<strong class=\"nickname\">nia</strong><span class=\"meta\">· Group A · "
                                  "{} visual search</span>",
                                  c.runs - 1)),
            std::string::npos);
        EXPECT_EQ(page.find("<th>When (student's clock)</th>") != std::string::npos, c.listed);
        // The load address and the script that uses it must come and go together, and just when
        // the runs are not listed.
        EXPECT_EQ(page.find("data-runs=") != std::string::npos, !c.listed);
        EXPECT_EQ(page.find("class-page.js") != std::string::npos, !c.listed);
        // The IAT's table of each run goes with the run list.
        EXPECT_EQ(page.find("<th class=\"number\">Standard D</th>") != std::string::npos, c.listed);
        EXPECT_EQ(page.find("1 run, each listed with its student's runs under Students") != std::string::npos,
                  !c.listed);
    }
}

TEST_P(StudentRunsTest, RunsAreShownOnlyToTheClassesTeacherAndOnlyForItsOwnStudents) {
    auto others = dashboard->Store().Students(small);
    ASSERT_TRUE(others && others->size() == 1);
    const std::string base = "/dashboard/classes/" + std::to_string(large) + "/student-runs";
    const std::string amara = RunsAddress(ClassPage(large), "amara");
    ASSERT_FALSE(amara.empty());
    // The last path is wrapped in std::string because a braced list in a range-for needs one
    // element type, and the others are already strings.
    for (const std::string& path : {
             // This id exists, but in the small class, so finding the student is not enough: the
             // row must belong to the class in the path. The same goes for nia's nickname on the
             // next line.
             base + "?student=" + std::to_string(others->front().id),
             base + "?nickname=nia",
             base + "?nickname=amara",  // a student row's nickname: the row is the student
             base + "?nickname=nobody",
             base + "?student=x1",
             base,
             std::string("/dashboard/classes/999/student-runs?nickname=amara"),
         }) {
        SCOPED_TRACE(path);
        auto answer = client->Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        EXPECT_EQ(answer->body.find("<table"), std::string::npos);
    }
    // Signed out, or signed in as another teacher.
    DashboardClient stranger(dashboard->Port());
    // The address is one that works for ms.khan, so only the missing session can change the
    // answer. It leads to the sign-in page instead of a 404.
    auto signedOut = stranger.Get(amara);
    ASSERT_TRUE(signedOut);
    EXPECT_EQ(signedOut->status, 303);
    EXPECT_EQ(signedOut->get_header_value("Location"), "/dashboard/sign-in");
    // The same client signs in as a teacher who doesn't own the class and gets the 404 that a
    // wrong student gets.
    ASSERT_EQ(stranger.SignIn("mr.lee", "another horse battery")->status, 303);
    auto otherTeacher = stranger.Get(amara);
    ASSERT_TRUE(otherTeacher);
    EXPECT_EQ(otherTeacher->status, 404);
    EXPECT_EQ(otherTeacher->body.find("<table"), std::string::npos);
}

// Runs each test once per backend; SetUp skips the PostgreSQL round when no database address is
// available.
INSTANTIATE_TEST_SUITE_P(Backends, StudentRunsTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

}  // namespace

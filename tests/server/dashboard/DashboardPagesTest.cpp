/*
 * Runs the teacher dashboard's pages end to end over HTTP, against a live server and a real store.
 * The fixture starts the server and signs a teacher in, so each test body begins with a working
 * session. A test then puts data in through the server's helpers or through the dashboard's own
 * forms, and looks for pieces of text in the HTML that comes back. Where the page alone can't show
 * the outcome, it reads the store directly. The whole suite is instantiated once per back-end.
 */
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/store/PostgresInstance.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using support::DashboardClient;
using support::DashboardServer;

enum class Backend { Sqlite, Postgres };

// The dashboard over each back-end: the class picture comes from the store's own means, so the
// same numbers must come out of SQLite and PostgreSQL.
class DashboardPagesTest : public testing::TestWithParam<Backend> {
protected:
    // An empty url makes DashboardServer keep its data in SQLite in its own temp folder, so only
    // the PostgreSQL case has to ask for a database.
    void SetUp() override {
        std::string url;
        if (GetParam() == Backend::Postgres) {
            std::string whyNot;
            support::PostgresInstance* instance = support::PostgresInstance::Shared(whyNot);
            // GTEST_SKIP returns from SetUp here, leaving dashboard and client null. That holds
            // because GoogleTest doesn't run the body of a test whose SetUp skipped.
            if (!instance) GTEST_SKIP() << "PostgreSQL dashboard tests skipped: " << whyNot;
            url = instance->NewDatabaseUrl();
        }
        dashboard = std::make_unique<DashboardServer>(url);
        dashboard->AddTeacher("ms.khan", "correct horse battery");
        client = std::make_unique<DashboardClient>(dashboard->Port());
        // A good sign-in answers with a redirect, hence 303. As a fatal check in SetUp it also
        // keeps the test body from running without a session.
        ASSERT_EQ(client->SignIn("ms.khan", "correct horse battery")->status, 303);
    }

    std::string Page(const std::string& path) {
        auto answer = client->Get(path);
        EXPECT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << path;
        return answer ? answer->body : "";
    }

    // Declared before client so that it is destroyed after it: the client goes away while the
    // server is still listening.
    std::unique_ptr<DashboardServer> dashboard;
    std::unique_ptr<DashboardClient> client;
};

// The expected figures add up across runs: 12 counted trials a run with 8 right gives 8 of 12 for
// the one run in group B and 24 of 36 for the three of the whole class.
TEST_P(DashboardPagesTest, TheClassPageShowsEachGroupsPictureWorkedOutFromRightAnswersOnly) {
    const server::RowId classId = support::AddFixedClass(*dashboard, "cara");
    const std::string page = Page("/dashboard/classes/" + std::to_string(classId));
    // Each text is searched for on its own, so neither order nor place on the page is checked. The
    // texts are matched as HTML source, which is why the apostrophe in "App's" appears as &#39;.
    for (const char* expected : {
             "<h3>Simple search</h3>",
             "id=\"search-simple-search-whole-class\"",
             "id=\"search-simple-search-group-a\"",
             "id=\"search-simple-search-group-b\"",
             "<strong>Whole class:</strong> <span class=\"summary\">Target present: 20.0 ms per extra symbol; "
             "target absent: 40.0 ms per extra symbol. 24 of 36 answers right.",
             "<strong>Group B:</strong> <span class=\"summary\">Target present: 20.0 ms per extra symbol; "
             "target absent: 40.0 ms per extra symbol. 8 of 12 answers right.",
             "<h3>Stroop, name the ink</h3>",
             "Stroop effect (another colour minus own ink): upright: +100 ms; upside down: +200 ms. 12 of 15 "
             "answers right.",
             "<h3>IAT</h3>",
             "<strong>Group B:</strong> <span class=\"summary\">1 run. App&#39;s score: mean -0.30, median -0.30 (1 run).",
             "3 students · 9 runs",
             "Left out of these pictures: the first trial of every run",
             "3 trials of visual search and 3 trials of Stroop.",
             "?trials=all\">Count them in</a>",
             "Group B reads headlines",
         }) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    // Counted in, the warm-ups (3000 ms at 4 symbols) lift the first point of every line.
    const std::string all = Page("/dashboard/classes/" + std::to_string(classId) + "?trials=all");
    EXPECT_NE(all.find("Every trial is counted in these pictures"), std::string::npos);
    // The three warm-up trials of visual search join in, all answered right: 24 + 3 = 27 right of
    // 36 + 3 = 39.
    EXPECT_NE(all.find("27 of 39 answers right."), std::string::npos);
    // Codes kept in the stored runs, such as the E1 and MatchesRSU that DashboardServer writes,
    // must not reach the teacher's page. The search is case-sensitive and looks at the default
    // page, not at the one with every trial.
    for (const char* code : {"MatchesRSU", "counter", "E1", "E2", "E3", "Trials 1", "split_test"}) {
        EXPECT_EQ(page.find(code), std::string::npos) << code;
    }
}

// An empty group and "-" both mean no group. The three runs give 3 x 12 = 36 trials for the class,
// and the two without a group give 2 x 12 = 24, of which 16 are right.
TEST_P(DashboardPagesTest, RunsWithoutAGroupCountOnceInTheWholeClass) {
    const server::RowId classId = dashboard->AddClass("NOGRP1", "No groups");
    dashboard->AddSearchRun(classId, "dee", "", support::FixedSearchTrials());
    dashboard->AddSearchRun(classId, "eli", "-", support::FixedSearchTrials());
    // A group that a student happened to call "Whole class" must stay apart from the page's own
    // total. If the two were merged by name, the total would no longer be 24 of 36.
    dashboard->AddSearchRun(classId, "fay", "Whole class", support::FixedSearchTrials());
    const std::string page = Page("/dashboard/classes/" + std::to_string(classId));
    EXPECT_NE(
        page.find(
            "<strong>Whole class:</strong> <span class=\"summary\">Target present: 20.0 ms per extra symbol; "
            "target absent: 40.0 ms per extra symbol. 24 of 36"),
        std::string::npos);
    EXPECT_NE(
        page.find(
            "<strong>No group:</strong> <span class=\"summary\">Target present: 20.0 ms per extra symbol; "
            "target absent: 40.0 ms per extra symbol. 16 of 24"),
        std::string::npos);
    // The page puts "Group" before a real group's name, which tells this line from the total of
    // the same name.
    EXPECT_NE(page.find("<strong>Group Whole class:</strong>"), std::string::npos);
}

TEST_P(DashboardPagesTest, AnEmptyClassSaysWhatWillAppearInsteadOfDrawingEmptyCharts) {
    const server::RowId classId = dashboard->AddClass("EMPTY1", "New class");
    const std::string page = Page("/dashboard/classes/" + std::to_string(classId));
    EXPECT_NE(page.find("No visual search runs yet."), std::string::npos);
    EXPECT_NE(page.find("No Stroop runs yet."), std::string::npos);
    EXPECT_NE(page.find("No implicit association test runs yet."), std::string::npos);
    EXPECT_NE(page.find("No students yet."), std::string::npos);
    // This covers the whole page, so an inline SVG used for anything else, an icon for instance,
    // would fail the check too.
    EXPECT_EQ(page.find("<svg"), std::string::npos);
}

TEST_P(DashboardPagesTest, EachStudentOfASharedLaptopIsListedWithTheirOwnRuns) {
    const server::RowId classId = dashboard->AddClass("LAP1", "Shared laptops");
    // Every run below is posted from this one device ID, so the roster has to tell the students
    // apart by nickname.
    dashboard->UseDevice("laptop-3");
    ASSERT_TRUE(dashboard->Store().NoteStudent(classId, "laptop-3", dashboard->Now()).Ok());
    dashboard->AddSearchRun(classId, "Priya", "A", support::FixedSearchTrials());
    dashboard->AddStroopRun(classId, "Priya", "A", support::FixedStroopTrials());
    // "Delete my data" keeps the device ID; Sam joins on the same laptop.
    ASSERT_TRUE(dashboard->Store().NoteStudent(classId, "laptop-3", dashboard->Now()).Ok());
    dashboard->AddSearchRun(classId, "Sam", "B", support::FixedSearchTrials());
    const std::string page = Page("/dashboard/classes/" + std::to_string(classId));
    // The closing "<" pins the end of each list of runs. Without it, Sam's line would still match
    // if Priya's Stroop run were also credited to him.
    for (const char* expected : {
             "2 students · 3 runs",
             "<strong class=\"nickname\">Priya</strong><span class=\"meta\">· Group A · 1 visual search, "
             "1 Stroop<",
             "<strong class=\"nickname\">Sam</strong><span class=\"meta\">· Group B · 1 visual search<",
         }) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    // NoteStudent recorded the laptop twice without a nickname. Once the runs bring names, no
    // nameless entry may be left beside the two students.
    EXPECT_EQ(page.find("(no nickname yet)"), std::string::npos);
}

TEST_P(DashboardPagesTest, ATeacherCreatesRenamesClosesAndReopensAClass) {
    // The name is stored trimmed and the code in capitals: "  Year 7  " becomes "Year 7" and
    // "y7sci" becomes "Y7SCI". That is why the later post with "Y7SCI" collides with it.
    EXPECT_EQ(client->Post("/dashboard/classes", {{"name", "  Year 7  "}, {"code", "y7sci"}})->status, 303);
    // An empty code asks the server to make one up, which is checked further down.
    EXPECT_EQ(client->Post("/dashboard/classes", {{"name", "Year 8"}, {"code", ""}})->status, 303);
    auto taken = client->Post("/dashboard/classes", {{"name", "Again"}, {"code", "Y7SCI"}});
    EXPECT_EQ(taken->status, 409);
    EXPECT_NE(taken->body.find("The portal code Y7SCI is already taken."), std::string::npos);
    // A name of spaces only counts as missing, since it is empty once trimmed.
    auto nameless = client->Post("/dashboard/classes", {{"name", " "}, {"code", ""}});
    EXPECT_EQ(nameless->status, 400);
    EXPECT_NE(nameless->body.find("Type a name for the class."), std::string::npos);

    auto classes = *dashboard->Store().Classes();
    // Two of the four posts were refused, and neither may have left a class behind.
    ASSERT_EQ(classes.size(), 2u);
    const auto y7 = *dashboard->Store().FindClassByCode("Y7SCI");
    ASSERT_TRUE(y7);
    EXPECT_EQ(y7->name, "Year 7");
    // Picks the class whose code isn't the typed one, so the test doesn't depend on the order in
    // which Classes() lists them.
    const auto generated = classes[0].code == "Y7SCI" ? classes[1].code : classes[0].code;
    EXPECT_EQ(generated.size(), 6u);
    // A generated code has six characters from an alphabet without I, O, 0 and 1, which are easily
    // mistaken for one another when read off a board.
    EXPECT_EQ(generated.find_first_not_of("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"), std::string::npos)
        << generated;

    const std::string base = "/dashboard/classes/" + std::to_string(y7->id);
    EXPECT_EQ(client->Post(base + "/rename", {{"name", "Year 7 science"}})->status, 303);
    EXPECT_EQ(client->Post(base + "/close", {})->status, 303);
    EXPECT_TRUE((*dashboard->Store().FindClass(y7->id))->closed);
    // The notice is chosen by the "done" value in the address. The test asks for that page itself
    // because the post above only returned the redirect.
    EXPECT_NE(Page("/dashboard/classes?done=closed").find("The class is closed"), std::string::npos);
    EXPECT_EQ(client->Post(base + "/reopen", {})->status, 303);
    // Reads the class again because y7 is a copy taken before the rename. The new name must also
    // have survived closing and reopening.
    const auto after = *dashboard->Store().FindClass(y7->id);
    EXPECT_FALSE(after->closed);
    EXPECT_EQ(after->name, "Year 7 science");
}

TEST_P(DashboardPagesTest, TeachersAddAndRemoveFilterWords) {
    EXPECT_EQ(client->Post("/dashboard/filter-words", {{"word", " Bother "}})->status, 303);
    // Words are stored trimmed and in lower case, so " Bother " becomes "bother". The removal
    // below has to name that stored form.
    EXPECT_EQ(*dashboard->Store().FilterWords(), std::vector<std::string>{"bother"});
    EXPECT_NE(Page("/dashboard/filter-words?done=added").find("<td>bother</td>"), std::string::npos);
    auto digits = client->Post("/dashboard/filter-words", {{"word", "b0ther"}});
    EXPECT_EQ(digits->status, 400);
    EXPECT_NE(digits->body.find("only letters"), std::string::npos);
    EXPECT_EQ(client->Post("/dashboard/filter-words/remove", {{"word", "bother"}})->status, 303);
    EXPECT_TRUE(dashboard->Store().FilterWords()->empty());
}

// The lambda names the instances Sqlite and Postgres instead of 0 and 1, so a failure or a test
// filter shows the back-end. GoogleTest accepts only letters, digits and underscores in such
// names.
INSTANTIATE_TEST_SUITE_P(Backends, DashboardPagesTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace

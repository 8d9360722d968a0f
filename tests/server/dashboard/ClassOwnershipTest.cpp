/*
 * Checks who can reach a class over HTTP, once per database back-end. SetUp builds a server with
 * two teachers who own a class each, and the tests sign in through separate clients that keep
 * their own sessions. ExpectReach is the common measure: it tries the pages, downloads and forms
 * of a class and expects them all to work or all to answer 404. After refused forms it reads the
 * store directly, since a 404 alone does not prove that nothing changed.
 */
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/dashboard/DashboardServer.h"
#include "tests/server/store/StoreBackends.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using server::RowId;
using support::Backend;
using support::DashboardClient;
using support::DashboardServer;

// Two teachers with a class each, an administrator, and a class made before classes had owners,
// on each back-end.
class ClassOwnershipTest : public testing::TestWithParam<Backend> {
protected:
    // Runs before each test. A skip in here also keeps the test body from running, so a machine
    // without PostgreSQL still runs the SQLite half.
    void SetUp() override {
        std::string url;
        if (GetParam() == Backend::Postgres) {
            std::string whyNot;
            support::PostgresInstance* instance = support::PostgresInstance::Shared(whyNot);
            if (!instance) GTEST_SKIP() << "PostgreSQL tests skipped: " << whyNot;
            // A new database for each test, because the server instance is shared and rows from
            // one test would upset the counts of another.
            url = instance->NewDatabaseUrl();
        }
        dashboard = std::make_unique<DashboardServer>(url);
        const RowId khan = dashboard->AddTeacher("ms.khan", "khan's password");
        const RowId lee = dashboard->AddTeacher("mr.lee", "lee's password");
        khanClass = dashboard->AddClass("KHAN1", "Khan's class", khan);
        leeClass = dashboard->AddClass("LEE1", "Lee's class", lee);
        // One student with one run per class is what ExpectReach relies on: it needs a student for
        // the delete path and expects exactly one run at the end. The class id in the names keeps
        // the two students apart.
        for (RowId classId : {khanClass, leeClass}) {
            dashboard->UseDevice(fmt::format("device-{}", classId));
            dashboard->AddSearchRun(classId, fmt::format("student{}", classId), "A", {{4, true, true, 800}});
        }
    }

    // A 303 is the redirect after a successful sign-in. Each client has its own cookies, so
    // several people can be signed in during one test.
    std::unique_ptr<DashboardClient> SignedIn(const std::string& name, const std::string& password) {
        auto client = std::make_unique<DashboardClient>(dashboard->Port());
        EXPECT_EQ(client->SignIn(name, password)->status, 303) << name;
        return client;
    }
    // The class must have a student, as front() on an empty list is undefined.
    RowId StudentOf(RowId classId) { return (*dashboard->Store().Students(classId)).front().id; }

    // Every page, download and form of one class, and whether it answered as for its teacher.
    void ExpectReach(DashboardClient& client, RowId classId, bool reaches, const std::string& who) {
        const std::string base = fmt::format("/dashboard/classes/{}", classId);
        const std::string student = fmt::format("{}/students/{}/delete", base, StudentOf(classId));
        // A class out of reach answers 404, the same as one that does not exist, so the status
        // does not reveal that the id is in use.
        for (const std::string& path : {base, base + "/runs.csv", base + "/search-trials.csv",
                                        base + "/stroop-trials.csv", base + "/delete", student}) {
            auto answer = client.Get(path);
            ASSERT_TRUE(answer) << path;
            EXPECT_EQ(answer->status, reaches ? 200 : 404) << who << " " << path;
        }
        const auto list = client.Get("/dashboard/classes");
        // The closing quote is part of the search, or the link to class 12 would also match class
        // 1.
        EXPECT_EQ(list->body.find(base + "\"") != std::string::npos, reaches) << who << " sees it listed";
        // Someone who reaches the class must not go on to the forms below, which would really
        // rename, close and delete it.
        if (reaches) return;
        // Forms on another's class change nothing and answer as for a class that is not there.
        const auto before = *dashboard->Store().FindClass(classId);
        for (const auto& [path, fields] : std::vector<std::pair<std::string, httplib::Params>>{
                 {base + "/rename", {{"name", "Taken over"}}},
                 {base + "/close", {}},
                 {base + "/hand-over", {{"teacher", "ms.khan"}}},
                 {student, {}},
                 {base + "/delete", {}}}) {
            EXPECT_EQ(client.Post(path, fields)->status, 404) << who << " " << path;
        }
        // Read again after all the forms: each field compared here is one that a form above tries
        // to change, and the run count covers the deletion of the student.
        const auto after = *dashboard->Store().FindClass(classId);
        ASSERT_TRUE(after) << who << " deleted another teacher's class";
        EXPECT_EQ(after->name, before->name);
        EXPECT_EQ(after->closed, before->closed);
        EXPECT_EQ(after->ownerId, before->ownerId);
        EXPECT_EQ(*dashboard->Store().RunCount(classId), 1);
    }

    // Held by pointer because the server can only be built once SetUp knows the database.
    std::unique_ptr<DashboardServer> dashboard;
    RowId khanClass = 0;
    RowId leeClass = 0;
};

TEST_P(ClassOwnershipTest, EachTeacherReachesOnlyTheirOwnClassesAndAnAdministratorReachesAll) {
    auto khan = SignedIn("ms.khan", "khan's password");
    auto lee = SignedIn("mr.lee", "lee's password");
    dashboard->AddTeacher("head", "head's password", true);
    auto head = SignedIn("head", "head's password");
    struct Row {
        DashboardClient* client;
        const char* who;
        bool khansClass;
        bool leesClass;
    };
    // Each person is tried on both classes. Both have owners, so adding the administrator moves
    // neither, and head reaches them by role alone.
    for (const Row& row : {Row{khan.get(), "ms.khan", true, false}, Row{lee.get(), "mr.lee", false, true},
                           Row{head.get(), "head", true, true}}) {
        ExpectReach(*row.client, khanClass, row.khansClass, row.who);
        ExpectReach(*row.client, leeClass, row.leesClass, row.who);
    }
    EXPECT_NE(head->Get("/dashboard/classes")->body.find("<h1>Every class</h1>"), std::string::npos);
}

TEST_P(ClassOwnershipTest, AClassATeacherCreatesIsTheirsAndAnAdministratorHandsItOver) {
    auto khan = SignedIn("ms.khan", "khan's password");
    ASSERT_EQ(khan->Post("/dashboard/classes", {{"name", "New class"}, {"code", "NEW1"}})->status, 303);
    const auto created = *dashboard->Store().FindClassByCode("NEW1");
    ASSERT_TRUE(created);
    // The form carries only a name and a code; the owner comes from the session that sent it.
    EXPECT_EQ(created->ownerId, (*dashboard->Store().FindTeacher("ms.khan"))->id);

    // A teacher cannot hand their own class over; an administrator can.
    auto lee = SignedIn("mr.lee", "lee's password");
    const std::string handOver = fmt::format("/dashboard/classes/{}/hand-over", created->id);
    // Here the answer is 403 and not 404: ms.khan may see the class, but handing over is for
    // administrators.
    EXPECT_EQ(khan->Post(handOver, {{"teacher", "mr.lee"}})->status, 403);
    dashboard->AddTeacher("head", "head's password", true);
    auto head = SignedIn("head", "head's password");
    // An unknown teacher is refused and the class stays where it was, so the valid request after
    // it still starts from ms.khan.
    EXPECT_EQ(head->Post(handOver, {{"teacher", "nobody"}})->status, 400);
    ASSERT_EQ(head->Post(handOver, {{"teacher", "mr.lee"}})->status, 303);
    // Both sessions were opened before the class changed hands, so access follows the current
    // owner and not what was true at sign-in.
    EXPECT_EQ(khan->Get(fmt::format("/dashboard/classes/{}", created->id))->status, 404);
    EXPECT_EQ(lee->Get(fmt::format("/dashboard/classes/{}", created->id))->status, 200);
}

TEST_P(ClassOwnershipTest, AClassWithoutOwnerIsEveryonesUntilTheFirstAdministratorReceivesIt) {
    const RowId old = dashboard->AddClass("OLD1", "Made before owners");
    dashboard->UseDevice("device-old");
    // ExpectReach needs this student and this single run, as SetUp only fills the two owned
    // classes.
    dashboard->AddSearchRun(old, "olden", "A", {{4, true, true, 800}});
    auto khan = SignedIn("ms.khan", "khan's password");
    auto lee = SignedIn("mr.lee", "lee's password");
    // With reach expected, only pages are fetched and no form is sent, so the class is unchanged
    // for the checks that follow.
    ExpectReach(*khan, old, true, "ms.khan before an administrator");
    ExpectReach(*lee, old, true, "mr.lee before an administrator");
    dashboard->AddTeacher("head", "head's password", true);
    // The same session that reached the class a moment ago now gets 404, because adding the first
    // administrator gave the class an owner.
    ExpectReach(*khan, old, false, "ms.khan after");
    auto head = SignedIn("head", "head's password");
    ExpectReach(*head, old, true, "head");
}

// A GET on the delete address shows the question, and only a POST to the same address deletes.
TEST_P(ClassOwnershipTest, DeletingAStudentOrAClassAsksFirstAndSaysWhatGoes) {
    auto khan = SignedIn("ms.khan", "khan's password");
    const std::string base = fmt::format("/dashboard/classes/{}", khanClass);
    const std::string student = fmt::format("{}/students/{}/delete", base, StudentOf(khanClass));
    const auto question = khan->Get(student);
    EXPECT_NE(question->body.find(fmt::format("Deleting <strong>student{}</strong>", khanClass)), std::string::npos);
    EXPECT_NE(question->body.find("their 1 run, with every trial in them"), std::string::npos);
    EXPECT_EQ(*dashboard->Store().RunCount(khanClass), 1) << "asking deletes nothing";
    EXPECT_EQ(khan->Post(student, {})->status, 303);
    EXPECT_EQ(*dashboard->Store().RunCount(khanClass), 0);

    const auto classQuestion = khan->Get(base + "/delete");
    // The student was deleted above, so the question must count what is there now, and it takes
    // the plural for zero.
    EXPECT_NE(classQuestion->body.find("deletes its 0 students and 0 runs"), std::string::npos) << classQuestion->body;
    // The third argument leaves the form token out. The refusal must come before any deletion, or
    // the valid post below would find no class and answer 404.
    EXPECT_EQ(khan->Post(base + "/delete", {}, false)->status, 403) << "without the form token";
    ASSERT_EQ(khan->Post(base + "/delete", {})->status, 303);
    EXPECT_FALSE(*dashboard->Store().FindClass(khanClass));
    // Deleting one class leaves the other teacher's in place.
    EXPECT_TRUE(*dashboard->Store().FindClass(leeClass));
}

// Runs each TEST_P above once per back-end, with the back-end's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ClassOwnershipTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

}  // namespace

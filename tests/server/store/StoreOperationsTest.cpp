/*
 * Checks that deleting a student, a class or old runs removes what belongs to them and leaves the
 * rest, and that a store with older tables is upgraded when opened. The deletion cases run on both
 * back-ends over a fixture that fills two classes, and they compare run and trial counts before
 * and after. AddIat adds association test data where a case needs it. The migration case stands
 * apart: it writes a SQLite file by hand and opens that.
 */
#include "server/ops/RetentionSweeper.h"
#include "server/store/sqlite/SqliteBackup.h"
#include "tests/server/dashboard/DashboardServer.h"
#include "tests/server/store/StoreBackends.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace {

using server::RowId;
using support::Backend;
using support::DashboardServer;

// The dashboard's test server on each back-end, with two classes of two students each.
class StoreOperationsTest : public testing::TestWithParam<Backend> {
protected:
    // Gives each student one search run of two trials and one Stroop run of one trial, so a class
    // holds 4 runs and 6 trials. The clock moves on a day after each student: the first class gets
    // its runs on days 0 and 1, the second on days 2 and 3.
    void SetUp() override {
        std::string url;
        if (GetParam() == Backend::Postgres) {
            std::string whyNot;
            support::PostgresInstance* instance = support::PostgresInstance::Shared(whyNot);
            if (!instance) GTEST_SKIP() << "PostgreSQL tests skipped: " << whyNot;
            url = instance->NewDatabaseUrl();
        }
        // An empty URL stands for SQLite, a filled one for the new PostgreSQL database.
        dashboard = std::make_unique<DashboardServer>(url);
        first = dashboard->AddClass("ONE1", "First");
        second = dashboard->AddClass("TWO2", "Second");
        for (RowId classId : {first, second}) {
            for (const std::string nickname : {"kim", "sam"}) {
                // Both classes use the same nicknames and devices, so a deletion that matched on
                // those alone would show in the other class's counts.
                dashboard->UseDevice("device-" + nickname);
                dashboard->AddSearchRun(classId, nickname, "A", {{4, true, true, 800}, {8, true, true, 900}});
                dashboard->AddStroopRun(classId, nickname, "A", {{1, 1, 1, 700}});
                dashboard->Advance(24 * 60 * 60);
            }
        }
    }

    std::int64_t Trials(RowId classId) {
        std::int64_t count = 0;
        // The comma expression counts the trial and then returns true, which asks for the next
        // one.
        EXPECT_TRUE(store().ForEachSearchTrial(classId, [&](const auto&, const auto&) { return ++count, true; }).Ok());
        EXPECT_TRUE(store().ForEachStroopTrial(classId, [&](const auto&, const auto&) { return ++count, true; }).Ok());
        return count;
    }
    // Returns 0 when the class has no such student, which the tests use to check that one is gone.
    // It reads the list without checking it, so the class must be readable.
    RowId StudentNamed(RowId classId, const std::string& nickname) {
        const auto students = store().Students(classId);
        for (const auto& student : *students) {
            if (student.nickname == nickname) return student.id;
        }
        return 0;
    }
    server::ClassStore& store() { return dashboard->Store(); }

    std::unique_ptr<DashboardServer> dashboard;
    RowId first = 0;
    RowId second = 0;
};

TEST_P(StoreOperationsTest, DeletingAStudentTakesTheirRunsAndTrialsAndNothingElse) {
    const RowId kim = StudentNamed(first, "kim");
    ASSERT_NE(kim, 0);
    EXPECT_EQ(*store().StudentRunCount(kim), 2);
    // The id is right but the class is not. The deletion has to be refused, and the counts below
    // would be short if it had removed anything.
    EXPECT_FALSE(store().DeleteStudent(second, kim).Ok()) << "a student of another class";
    auto deleted = store().DeleteStudent(first, kim);
    ASSERT_TRUE(deleted.Ok()) << deleted.ErrorMessage();
    EXPECT_EQ(deleted->runs, 2);
    EXPECT_EQ(deleted->students, 1);
    // Of the first class's 4 runs and 6 trials, sam's 2 runs and 3 trials remain.
    EXPECT_EQ(*store().RunCount(first), 2);
    EXPECT_EQ(Trials(first), 3);
    EXPECT_EQ(StudentNamed(first, "kim"), 0);
    EXPECT_NE(StudentNamed(first, "sam"), 0);
    EXPECT_EQ(*store().RunCount(second), 4);
    EXPECT_EQ(Trials(second), 6);
}

TEST_P(StoreOperationsTest, DeletingAClassTakesEverythingInItAndFreesItsCode) {
    auto deleted = store().DeleteClass(first);
    ASSERT_TRUE(deleted.Ok()) << deleted.ErrorMessage();
    EXPECT_EQ(deleted->runs, 4);
    EXPECT_EQ(deleted->students, 2);
    // The dereference opens the result and leaves an optional: the lookup itself works and finds
    // no class. Deleting the class again is an error, not a deletion of zero rows.
    EXPECT_FALSE(*store().FindClass(first));
    EXPECT_FALSE(store().DeleteClass(first).Ok());
    EXPECT_EQ(*store().RunCount(second), 4);
    EXPECT_TRUE(store().CreateClass("ONE1", "Again", DashboardServer::START).Ok());
}

TEST_P(StoreOperationsTest, RetentionDeletesTheRunsReceivedBeforeItsDaysAndSaysSo) {
    // Runs came a day apart from START; four days later, a retention of two days keeps the last two
    // days' runs.
    std::vector<std::string> lines;
    server::RetentionSweeper twoDays(store(), 2, [&](const std::string& line) { lines.push_back(line); });
    const std::int64_t now = DashboardServer::START + 4 * server::RetentionSweeper::DAY;
    // The limit is day 4 - 2 = day 2. The first class's runs from days 0 and 1 lie before it, 2
    // students with 2 runs each, while the second class's runs from days 2 and 3 stay.
    EXPECT_EQ(twoDays.Sweep(now), 4);
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, so other lines may come before it.
    EXPECT_EQ(lines.back(), "retention: deleted 4 runs received more than 2 days ago");
    EXPECT_EQ(*store().RunCount(first), 0);
    EXPECT_EQ(*store().RunCount(second), 4);
    EXPECT_EQ(Trials(second), 6);
}

// An implicit association test run of `player` with its trial record (paired, or left waiting for
// a run that never came), as the app posts them.
void AddIat(server::ClassStore& store, RowId classId, const std::string& player, const std::string& entryTime,
            bool withRun) {
    server::IncomingEnvelope clean;
    clean.kind = server::EnvelopeKind::Clean;
    clean.body = "iat " + player + entryTime;
    // Built from player and entry time, so two calls for one class need a different player or time
    // to count as different posts.
    clean.bodyHash = "iat-" + player + entryTime;
    clean.run.classId = classId;
    clean.run.playerID = player;
    clean.run.deviceID = "device-" + player;
    clean.run.gameID = "G7";
    clean.run.entryTime = entryTime;
    clean.run.receivedAt = DashboardServer::START;
    clean.run.kind = server::ExperimentKind::Iat;
    clean.run.experiment = "IAT";
    clean.run.testType = "1";
    clean.run.splitTest = "A";
    clean.run.dScore = 0.4;
    // Without the run, the record below is stored alone and stays unpaired.
    if (withRun) {
        ASSERT_TRUE(store.StoreEnvelope(clean).Ok());
    }
    server::IncomingIatRecord record;
    record.classId = classId;
    record.body = "record " + player + entryTime;
    record.bodyHash = "record-" + player + entryTime;
    // Received at START like the run, so one limit just after START covers both.
    record.receivedAt = DashboardServer::START;
    record.playerID = player;
    record.entryTime = entryTime;
    record.deviceID = "device-" + player;
    record.splitTest = "A";
    record.gameID = "G7";
    record.variant = "career";
    record.appScore = "0.4";
    record.standardD = 0.4;
    // Three trials per record, so IatTrials grows by 3 with each call, paired or not.
    for (int i = 0; i < 3; ++i) record.trials.push_back({i, 3, "MSciVsFArt", "Physics", "science", "left", 800.0 + i, false});
    ASSERT_TRUE(store.StoreIatRecord(record).Ok());
}

// Counts association test trials only; the fixture's Trials covers search and Stroop.
std::int64_t IatTrials(server::ClassStore& store, RowId classId) {
    std::int64_t count = 0;
    EXPECT_TRUE(store.ForEachIatTrial(classId, [&](const auto&, const auto&) { return ++count, true; }).Ok());
    return count;
}

TEST_P(StoreOperationsTest, DeletionsTakeTheIatTrialRecordsPairedOrNot) {
    AddIat(store(), first, "kim", "03/15/2026 10:00:00.000", true);
    AddIat(store(), first, "kim", "03/15/2026 11:00:00.000", false);
    AddIat(store(), first, "sam", "03/15/2026 10:00:00.000", true);
    AddIat(store(), second, "kim", "03/15/2026 10:00:00.000", true);
    // Three records of three trials each; the fourth went to the second class.
    ASSERT_EQ(IatTrials(store(), first), 9);
    auto deleted = store().DeleteStudent(first, StudentNamed(first, "kim"));
    ASSERT_TRUE(deleted.Ok()) << deleted.ErrorMessage();
    // Kim's search and Stroop runs from SetUp and the one paired association run. The unpaired
    // record is deleted too but does not count as a run.
    EXPECT_EQ(deleted->runs, 3);
    EXPECT_EQ(IatTrials(store(), first), 3) << "sam's stay";
    ASSERT_TRUE(store().DeleteClass(second).Ok());
    EXPECT_EQ(IatTrials(store(), second), 0);
    // The limit is exclusive, so START + 1 is the smallest that takes what was received at START,
    // here sam's record.
    auto old = store().DeleteRunsReceivedBefore(DashboardServer::START + 1);
    ASSERT_TRUE(old.Ok()) << old.ErrorMessage();
    EXPECT_EQ(IatTrials(store(), first), 0);
}

// The same cases run once per back-end, with its name at the end of the test's name. The
// PostgreSQL ones are skipped where it is not installed.
INSTANTIATE_TEST_SUITE_P(Backends, StoreOperationsTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

// A store written before classes had owners: its tables lack the owner and administrator columns.
TEST(StoreMigrationTest, AnOldStoreGetsOwnersAndItsClassesGoToTheFirstAdministrator) {
    support::TempDir folder;
    // This has to be the name the store looks for in its data folder, or it would start a new file
    // beside this one.
    const auto file = folder.Path() / server::SQLITE_FILE_NAME;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE classes (id INTEGER PRIMARY KEY, code TEXT NOT NULL, code_key TEXT NOT NULL "
                           "UNIQUE, name TEXT NOT NULL, closed INTEGER NOT NULL DEFAULT 0, created_at BIGINT NOT NULL);"
                           "CREATE TABLE teachers (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash "
                           "TEXT NOT NULL, failed_sign_ins INTEGER NOT NULL DEFAULT 0, locked_until BIGINT NOT NULL "
                           "DEFAULT 0);"
                           "INSERT INTO classes VALUES (1, 'OLD1', 'OLD1', 'Last year', 0, 5);"
                           "INSERT INTO teachers (name, password_hash) VALUES ('ms.lee', 'h');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed first, so that the store is the only one to have the file open while it changes the
    // tables.
    sqlite3_close(db);

    auto opened = server::OpenClassStore("", folder.Path());
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    server::ClassStore& store = **opened;
    // Opening the store adds the columns but makes up no values: the class has no owner, and the
    // existing teacher does not become an administrator.
    EXPECT_FALSE((*store.FindClass(1))->ownerId);
    EXPECT_FALSE((*store.FindTeacher("ms.lee"))->isAdmin);
    // Saving the first administrator is what hands over the classes without an owner, not the
    // opening of the store.
    auto head = store.SaveTeacher("head", "h", true);
    ASSERT_TRUE(head.Ok()) << head.ErrorMessage();
    EXPECT_EQ((*store.FindClass(1))->ownerId, head->id);
    // A second administrator takes nothing from the first.
    ASSERT_TRUE(store.CreateClass("NEW1", "Without owner", 10).Ok());
    auto second = store.SaveTeacher("deputy", "h", true);
    ASSERT_TRUE(second.Ok());
    // Checked after the deputy is saved, so it holds whether the class got its owner when it was
    // created or at that save.
    EXPECT_EQ((*store.FindClassByCode("NEW1"))->ownerId, head->id);
}

}  // namespace

/*
 * Runs the backup and restore commands inside the test process against real SQLite stores. The
 * first test copies a running server's store while client threads post to it, then opens the copy
 * as a store of its own and compares its runs with those acknowledged before the copy began. The
 * second restores a copy over a live directory, then offers files that must be refused and checks
 * that the live store is unchanged. Runs are compared as text, player ID, space, entry time, so
 * the clients and StoredRuns have to build it the same way.
 */
#include "server/app/ServerSettings.h"
#include "server/ops/BackupCommand.h"
#include "server/store/sqlite/SqliteBackup.h"
#include "tests/server/RunningServer.h"
#include "tests/support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using server::BackupCommand;

// Client and run together make a post unique: the client is in the player ID and the run is the
// minutes and seconds after nine, so client 4 and run 49 give p4 at 09:00:49.000.
std::string RunBody(int client, int run) {
    return fmt::format(
        R"({{"table":"corvel_game_data","data":{{"playerID":"p{}","entryTime":"03/14/2025 09:{:02}:{:02}.000",)"
        R"("classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d{}","gameData":{{"experiment":"E1",)"
        R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
        R"("playerResponse":false,"numTargets":16}}}}}})",
        client, run / 60, run % 60, client);
}

// Gathers the runs of all classes in the store. Bodies are left out, since the player and the
// entry time are enough to tell runs apart. A class that cannot be read fails the test but does
// not stop the collection.
std::set<std::string> StoredRuns(server::ClassStore& store) {
    std::set<std::string> runs;
    const auto classes = store.Classes();
    for (const auto& record : *classes) {
        EXPECT_TRUE(store
                        .ForEachRun(record.id, server::RunBodies::Omitted,
                                    [&](const server::RunRecord& run) {
                                        runs.insert(run.playerID + " " + run.entryTime);
                                        return true;
                                    })
                        .Ok());
    }
    return runs;
}

// Takes the commands' messages away from the test output. It owns the open file and closes it at
// the end of its scope, so it must outlive the commands that write to it and must not be copied.
struct Quiet {
    Quiet() : file(std::fopen("/dev/null", "w")) {}
    ~Quiet() { std::fclose(file); }
    std::FILE* file;
};

// The backup starts after 300 answers out of 20 * 50 = 1000, so there are posts before, during and
// after it.
TEST(BackupCommandTest, ACopyTakenWhileTwentyClientsPostHoldsEveryRunAcknowledgedBeforeIt) {
    support::RunningServer server;
    ASSERT_TRUE(server.Store().CreateClass("ABC123", "Year 8", 1).Ok());
    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int client = 0; client < 20; ++client) {
        clients.emplace_back([&, client] {
            for (int run = 0; run < 50; ++run) {
                const auto answer = server.Post("/game-data", RunBody(client, run));
                if (!answer || answer->status != 200) continue;
                std::lock_guard lock(mutex);
                acknowledged.insert(fmt::format("p{} 03/14/2025 09:{:02}:{:02}.000", client, run / 60, run % 60));
                // Raised after the insert, so the 300 waited for below are already in the set.
                ++answered;
            }
        });
    }
    while (answered < 300) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A snapshot of what was acknowledged before the copy starts. Runs acknowledged later may or
    // may not be in the copy, so nothing is asked of them.
    std::set<std::string> before;
    {
        std::lock_guard lock(mutex);
        before = acknowledged;
    }
    support::TempDir copies;
    // The copy gets the store's usual file name in a folder of its own, so that OpenClassStore can
    // open that folder as a data directory.
    const fs::path copy = copies.Path() / "backup" / server::SQLITE_FILE_NAME;
    fs::create_directories(copy.parent_path());
    Quiet quiet;
    ASSERT_EQ(BackupCommand::Backup(server.Store(), copy.string(), quiet.file, stderr), 0);
    // Read before the join. A value below 1000 proves that clients were still posting when the
    // backup returned.
    const int duringCopy = answered;
    for (auto& thread : clients) thread.join();
    EXPECT_EQ(answered, 1000);
    EXPECT_LT(duringCopy, 1000) << "the posts went on while the copy was taken";

    EXPECT_TRUE(server::SqliteBackup::Check(copy).Ok());
    // No partly written file may be left beside the finished copy.
    EXPECT_FALSE(fs::exists(copy.string() + ".partial"));
    auto opened = server::OpenClassStore("", copy.parent_path());
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    const std::set<std::string> inCopy = StoredRuns(**opened);
    for (const std::string& run : before) EXPECT_TRUE(inCopy.count(run)) << run << " was acknowledged before the copy";
    EXPECT_GE(inCopy.size(), before.size());
    // The upper limit would catch runs that were stored twice under different keys or made up by
    // the copy.
    EXPECT_LE(inCopy.size(), 1000u);
}

TEST(BackupCommandTest, RestorePutsACheckedCopyInPlaceAndRefusesADamagedOne) {
    support::TempDir folder;
    const fs::path live = folder.Path() / "live";
    const fs::path copy = folder.Path() / "copy.db";
    Quiet quiet;
    {
        // The store is closed at the end of this block, before Restore replaces its file.
        auto store = server::OpenClassStore("", live);
        ASSERT_TRUE(store.Ok());
        ASSERT_TRUE((*store)->CreateClass("KEEP1", "Kept", 1).Ok());
        ASSERT_EQ(BackupCommand::Backup(**store, copy.string(), quiet.file, stderr), 0);
        // Created after the copy was taken, so its absence later shows that the restore replaced
        // the store and did not merge into it.
        ASSERT_TRUE((*store)->CreateClass("LATER1", "After the backup", 2).Ok());
    }
    server::ServerSettings settings;
    settings.dataDir = live.string();
    ASSERT_EQ(BackupCommand::Restore(settings, copy.string(), quiet.file, stderr), 0);
    {
        auto store = server::OpenClassStore("", live);
        ASSERT_TRUE(store.Ok());
        // The first star opens the result and the second the optional record inside it, so this
        // asks whether the class exists.
        EXPECT_TRUE(*(*store)->FindClassByCode("KEEP1"));
        EXPECT_FALSE(*(*store)->FindClassByCode("LATER1"));
    }

    // A file that is not a whole store changes nothing.
    const fs::path damaged = folder.Path() / "damaged.db";
    fs::copy_file(copy, damaged);
    {
        // Opened for reading and writing, because opening for writing alone would empty the file.
        std::fstream bytes(damaged, std::ios::in | std::ios::out | std::ios::binary);
        const std::string garbage(2 * 4096, '\x5a');
        // Overwrites bytes 4096 to 12287 and leaves the start alone. The file still begins with a
        // valid SQLite header, so looking at the header is not enough to notice the damage.
        bytes.seekp(4096);
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const fs::path other = folder.Path() / "other.txt";
    std::ofstream(other) << "not a database";
    // A damaged database, a file that is no database and a path with no file. The live store is
    // opened again after each, so a failure names the file that caused it.
    for (const fs::path& bad : {damaged, other, folder.Path() / "missing.db"}) {
        EXPECT_NE(BackupCommand::Restore(settings, bad.string(), quiet.file, quiet.file), 0) << bad;
        auto store = server::OpenClassStore("", live);
        ASSERT_TRUE(store.Ok()) << bad;
        EXPECT_TRUE(*(*store)->FindClassByCode("KEEP1")) << bad;
    }
    // The copy is the good one from before, so only the PostgreSQL address can be the reason for
    // this refusal.
    settings.databaseUrl = "postgresql:///x";
    EXPECT_NE(BackupCommand::Restore(settings, copy.string(), quiet.file, quiet.file), 0);
}

}  // namespace

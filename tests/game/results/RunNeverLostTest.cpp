// Runs that must reach the teacher and the device whatever happens, through the real binary: the
// app killed while its uploads hang, then started again.
#include "tests/game/results/BinaryRun.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace binaryrun;

std::string Fail(const support::ProcessResult& run) {
    return "exit " + std::to_string(run.exitCode) + "\n" + run.out + run.err;
}

TEST(RunNeverLost, UploadsQueuedBeforeAKillAreSentByTheNextStartWithTheSameBytes) {
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    SeedJoinedStudent(data);

    // First start: the service takes the connections and never answers; the app is killed while
    // both uploads of the run hang.
    std::vector<std::string> kept;
    {
        support::SilentServer silent;
        const std::string config = WriteConfig(folder.Path(), silent.Url(""));
        const fs::path script = folder.Path() / "killed.script";
        std::ofstream(script) << SimpleRun() << "seconds 100000\n";
        support::BackgroundProcess app(support::MindlabBinary(), Arguments(script, data, config, folder.Path()),
                                       ENVIRONMENT);
        ASSERT_TRUE(app.Started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (OutboxFiles(data).size() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        app.KillNow();
        ASSERT_EQ(OutboxFiles(data).size(), 2u);
        for (const fs::path& file : OutboxFiles(data)) kept.push_back(ReadText(file));
    }

    // Next start: the service is up, and both uploads arrive once, as they were kept.
    fixture::Services services;
    const std::string config = WriteConfig(folder.Path(), services.Settings().services.gameDataHost);
    const auto restart = binaryrun::Run(folder.Path(), "restart", "seconds 30\n", data, config);
    ASSERT_EQ(restart.exitCode, 0) << Fail(restart);
    EXPECT_NE(restart.err.find("Upload outbox: 2 uploads wait from an earlier run; sending them now."), std::string::npos)
        << restart.err;
    const auto older = services.RequestsTo("/gameData/add");
    const auto current = services.RequestsTo("/game-data");
    ASSERT_EQ(older.size(), 1u) << restart.err;
    ASSERT_EQ(current.size(), 1u);
    std::vector<std::string> arrived{older[0].body, current[0].body};
    for (const std::string& text : kept) {
        const std::string body = text.substr(text.find('\n') + 1);
        EXPECT_TRUE(body == arrived[0] || body == arrived[1]) << body;
    }
    EXPECT_TRUE(OutboxFiles(data).empty());
    // The run itself was stored before the kill.
    engine::SqlitePreferenceStore store(data);
    EXPECT_NE(store.GetString("Pattern").find("\"playerID\":\"sam\""), std::string::npos);
}

// After the run, the menu's board: what the student sees of the stored (or kept) run.
std::string RunThenBoard() {
    return SimpleRun() + "seconds 3\ntap //backToMenu\nseconds 2\nexpect-scene Menu\ntap //leaderButton\nframes 3\n"
                         "expect-text //patternBoard/MenuLeaderRow/player sam\nseconds 3\n";
}

const std::string HELD_TOAST =
    "Toast: Your result is kept while the app stays open; it will be saved and sent as soon as it can.";

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A stored value, read as another program would while the app runs: read-only, so that the
// reading never changes the store.
std::string StoredValueOf(const fs::path& data, const std::string& key) {
    sqlite3* db = nullptr;
    std::string text;
    const std::string file = (data / "preferences.db").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            text.assign(static_cast<const char*>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

std::string StoredHistoryOf(const fs::path& data) { return StoredValueOf(data, "Pattern"); }

// A data folder that takes no file and a class server that is down, both while the run ends;
// then the folder is given back and the server comes up while the app still runs.
class DiskComesBack : public ::testing::Test {
protected:
    support::TempDir folder;
    fs::path data = folder.Path() / "data";
    int port = support::ClosedLocalPort();
    support::LocalHttpServer server;
    std::string config;
    fs::path errors = folder.Path() / "app.err";

    void SetUp() override {
        fs::create_directories(data);
        SeedJoinedStudent(data);
        config = WriteConfig(folder.Path(), "http://127.0.0.1:" + std::to_string(port));
        for (const char* path : {"/game-data", "/gameData/add"})
            server.Post(path, [](const httplib::Request&, httplib::Response& response) {
                response.set_content("{}", "application/json");
            });
    }

    std::string Errors() const { return ReadText(errors); }

    // Runs the Simple experiment against the broken folder; giveBack mends it once the student has
    // been told that the run is in memory only.
    void RunThenGiveBack(const std::function<void()>& giveBack) {
        const fs::path script = folder.Path() / "held.script";
        std::ofstream(script) << SimpleRun() << "seconds 100000\n";
        support::BackgroundProcess app(support::MindlabBinary(), Arguments(script, data, config, folder.Path()),
                                       ENVIRONMENT, errors.string());
        ASSERT_TRUE(app.Started());
        ASSERT_TRUE(WaitFor([&] { return Errors().find(HELD_TOAST) != std::string::npos; }, std::chrono::seconds(60)))
            << Errors();
        EXPECT_TRUE(StoredHistoryOf(data).find("sam") == std::string::npos);
        giveBack();
        server.Start(port);
        ASSERT_TRUE(WaitFor([&] { return server.Requests().size() >= 2 && StoredHistoryOf(data).find("\"sam\"") !=
                                                                              std::string::npos; },
                            std::chrono::seconds(90)))
            << Errors();
        // Long enough for a second delivery, were one to come.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        app.KillNow();
        int older = 0, current = 0;
        for (const auto& request : server.Requests()) {
            older += request.path == "/gameData/add";
            current += request.path == "/game-data";
        }
        EXPECT_EQ(older, 1) << Errors();
        EXPECT_EQ(current, 1);
        EXPECT_TRUE(OutboxFiles(data).empty());
        EXPECT_FALSE(fs::exists(data / "outbox" / "Pattern.unsaved"));
    }
};

TEST_F(DiskComesBack, AFullDiskThenFreedAndTheServerUpGetsTheRunToTheTeacherOnceAndIntoTheHistory) {
    support::FullDisk full(data, "256k");
    if (!full.Available()) GTEST_SKIP() << "no right to mount a small disk here";
    RunThenGiveBack([&] { full.Free(); });
}

TEST_F(DiskComesBack, AReadOnlyFolderMadeWritableGetsTheRunToTheTeacherOnceAndIntoTheHistory) {
    support::ReadOnlyFolder readOnly(data);
    if (!readOnly.Available()) GTEST_SKIP() << "no read-only folder here: " << readOnly.Reason();
    RunThenGiveBack([&] { readOnly.MakeWritable(); });
    EXPECT_NE(Errors().find("can be written again"), std::string::npos);
}

// A data folder whose path cannot be made (a file stands where its parent should be): the store
// can only keep the run in memory, and the student is told so instead of reading that it is saved.
// Once the path is freed, the store is made there with the portal code, the nickname and the run.
TEST(RunNeverLost, AStoreThatCannotBeOpenedAtAllCountsTheRunAsNotSavedUntilItsFolderCanBeMade) {
    support::TempDir folder;
    const fs::path blocked = folder.Path() / "blocked";
    std::ofstream(blocked) << "a file where the data folder's parent should be";
    const fs::path data = blocked / "data";
    fixture::Services services;
    const std::string config = fixture::WriteConfig(folder.Path(), services);
    std::ofstream(config, std::ios::app) << "[device]\nreachability = \"local\"\n";
    const fs::path script = folder.Path() / "memory.script";
    std::ofstream(script) << "seconds 1\ntap //questionYes\nseconds 0.5\ntype //classCodeInput ABC123\n"
                             "tap //classPanel//submitButton\nwait-active //classSuccess\ntap //classSuccessContinue\n"
                             "seconds 0.5\ntype //studentIdInput sam\ntap //playerPanel//submitButton\n"
                             "wait-active //playerSuccess\ntap //playerSuccessContinue\nseconds 3\n"
                          << SimpleRun() << "frames 20\nexpect-active //unsavedRunNote true\nseconds 100000\n";
    const fs::path errors = folder.Path() / "app.err";
    support::BackgroundProcess app(support::MindlabBinary(), Arguments(script, data, config, folder.Path()),
                                   ENVIRONMENT, errors.string());
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(WaitFor([&] { return ReadText(errors).find(HELD_TOAST) != std::string::npos; }, std::chrono::seconds(60)))
        << ReadText(errors);
    EXPECT_NE(ReadText(errors).find("kept in memory only"), std::string::npos);
    // The uploads do not wait for the folder.
    ASSERT_TRUE(WaitFor([&] { return services.RequestsTo("/game-data").size() == 1; }, std::chrono::seconds(30)));

    fs::remove(blocked);
    ASSERT_TRUE(WaitFor([&] { return StoredHistoryOf(data).find("\"sam\"") != std::string::npos; },
                        std::chrono::seconds(60)))
        << ReadText(errors);
    app.KillNow();
    EXPECT_EQ(StoredValueOf(data, "ClassCode"), "ABC123");
    EXPECT_EQ(StoredValueOf(data, "Player_ID"), "sam");
    const std::string history = StoredHistoryOf(data);
    EXPECT_EQ(history.find("\"sam\""), history.rfind("\"sam\"")) << "the run is in the history once: " << history;
    EXPECT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u);
}

class StorageFailure : public ::testing::Test {
protected:
    support::TempDir folder;
    fs::path data = folder.Path() / "data";
    fixture::Services services;
    std::string config;

    void SetUp() override {
        fs::create_directories(data);
        SeedJoinedStudent(data);
        config = WriteConfig(folder.Path(), services.Settings().services.gameDataHost);
    }

    std::string StoredPattern() { return engine::SqlitePreferenceStore(data).GetString("Pattern"); }
    // The run reached the teacher by its first try.
    void ExpectBothUploadsArrived() {
        EXPECT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
        EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u);
    }
};

TEST_F(StorageFailure, ALockedStoreKeepsTheRunWhichTheNextStartWrites) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "preferences.db").c_str(), &other), SQLITE_OK);
    // A loaded machine may still be finishing the seeding connection's checkpoint: wait for it.
    sqlite3_busy_timeout(other, 5000);
    // Taken before the app starts: its start-up still reads (the store is in WAL mode), and every
    // write waits a second and fails. Taking it once the app runs would race a fast run.
    const fs::path script = folder.Path() / "locked.script";
    std::ofstream(script) << RunThenBoard();
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const support::ProcessResult run =
        support::RunProcess(support::MindlabBinary(), Arguments(script, data, config, folder.Path()), ENVIRONMENT);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(run.exitCode, 0) << Fail(run);
    // The run is in its file, so closing the app loses nothing: no warning.
    EXPECT_EQ(run.err.find(HELD_TOAST), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(data / "outbox" / "Pattern.unsaved"));
    EXPECT_EQ(StoredPattern().find("sam"), std::string::npos);
    ExpectBothUploadsArrived();

    const auto next = binaryrun::Run(folder.Path(), "next", "seconds 2\n", data, config);
    ASSERT_EQ(next.exitCode, 0) << Fail(next);
    EXPECT_NE(StoredPattern().find("\"playerID\":\"sam\""), std::string::npos) << next.err;
    EXPECT_FALSE(fs::exists(data / "outbox" / "Pattern.unsaved"));
}

TEST_F(StorageFailure, AReadOnlyFolderGoesToTheMenuAndTheRunStillReachesTheTeacher) {
    support::ReadOnlyFolder readOnly(data);
    if (!readOnly.Available()) GTEST_SKIP() << "no read-only folder here: " << readOnly.Reason();
    const auto run = binaryrun::Run(folder.Path(), "readonly", RunThenBoard(), data, config);
    // The script's first check is the menu: onboarding is not shown again.
    ASSERT_EQ(run.exitCode, 0) << Fail(run);
    EXPECT_NE(run.err.find("can only be read"), std::string::npos);
    EXPECT_NE(run.err.find(HELD_TOAST), std::string::npos);
    EXPECT_NE(run.err.find("it is held in memory while the app runs"), std::string::npos);
    ExpectBothUploadsArrived();
}

TEST_F(StorageFailure, AFullDiskShowsTheMessageKeepsTheRunOnTheBoardAndStillUploads) {
    std::vector<std::string> arguments = Arguments(folder.Path() / "full.script", data, config, folder.Path());
    std::ofstream(folder.Path() / "full.script") << RunThenBoard();
    std::optional<support::FullDisk> full;
    if (!std::getenv("MINDLAB_TEST_NO_MOUNT")) full.emplace(data);
    std::string program = support::MindlabBinary();
    if (!full || !full->Available()) {
        // No right to mount a small disk here: every file is held at its size instead.
        arguments = support::FileSizeLimited(program, arguments);
        program = "/bin/bash";
    }
    const auto run = support::RunProcess(program, arguments, ENVIRONMENT);
    ASSERT_EQ(run.exitCode, 0) << Fail(run);
    EXPECT_NE(run.err.find(HELD_TOAST), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("it is held in memory while the app runs"), std::string::npos);
    ExpectBothUploadsArrived();
}

TEST_F(StorageFailure, AStoreWithADamagedPageKeepsTheStudentAndTheirHistory) {
    {
        engine::SqlitePreferenceStore store(data);
        // Large neighbours, so that the history and the identity sit on pages of their own.
        for (int i = 0; i < 12; ++i) store.SetString("filler" + std::to_string(i), std::string(12000, 'x'));
        store.SetString("Pattern", R"({"myList":[{"playerID":"sam","experiment":"E1","treatment":"0","testType":"Simple","responseTime":612.5,"pattern":"Shapes","hasTarget":true,"playerResponse":true,"numTargets":16}]})");
    }
    std::string bytes = ReadText(data / "preferences.db");
    const std::size_t page = 16384;
    // The page of one of the fillers, in the middle of the file.
    for (std::size_t i = 0; i < page; ++i) bytes[page * 6 + i] = static_cast<char>(i * 37);
    std::ofstream(data / "preferences.db", std::ios::binary) << bytes;

    const auto run = binaryrun::Run(folder.Path(), "damaged",
                                    "seconds 2\nexpect-scene Menu\ntap //leaderButton\nframes 3\n"
                                    "expect-text //patternBoard/MenuLeaderRow/player sam\n",
                                    data, config);
    ASSERT_EQ(run.exitCode, 0) << Fail(run);
    EXPECT_NE(run.err.find("values that could still be read"), std::string::npos) << run.err;
}

TEST_F(StorageFailure, ADamagedSecondPageTakesWhatCannotBeReadFromTheLastGoodCopy) {
    {
        engine::SqlitePreferenceStore store(data);
        store.SetString("Pattern", R"({"myList":[{"playerID":"sam","experiment":"E1","treatment":"0","testType":"Simple","responseTime":612.5,"pattern":"Shapes","hasTarget":true,"playerResponse":true,"numTargets":16}]})");
    }
    // A start whose store passes its check keeps the copy.
    const auto first = binaryrun::Run(folder.Path(), "first", "seconds 2\nexpect-scene Menu\n", data, config);
    ASSERT_EQ(first.exitCode, 0) << Fail(first);
    ASSERT_TRUE(fs::exists(data / "preferences.db.last-good"));
    // Every row of a small store sits on its second page, the table's root.
    std::string bytes = ReadText(data / "preferences.db");
    const std::size_t page = 16384;
    ASSERT_GE(bytes.size(), 2 * page);
    for (std::size_t i = 0; i < page; ++i) bytes[page + i] = static_cast<char>(i * 37);
    std::ofstream(data / "preferences.db", std::ios::binary) << bytes;

    const auto run = binaryrun::Run(folder.Path(), "damaged",
                                    "seconds 2\nexpect-scene Menu\ntap //leaderButton\nframes 3\n"
                                    "expect-text //patternBoard/MenuLeaderRow/player sam\n"
                                    "expect-pref ClassCode ABC123\nexpect-pref Player_ID sam\n",
                                    data, config);
    ASSERT_EQ(run.exitCode, 0) << Fail(run);
    EXPECT_NE(run.err.find("more from the last good copy"), std::string::npos) << run.err;
}

TEST(RunNeverLost, AResetDeletesTheLogAndKeepsTheWaitingUploadsWithoutAnError) {
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    SeedJoinedStudent(data);
    const std::string config = WriteConfig(folder.Path(), "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort()));
    // The class server is down: the run's two uploads wait in the outbox.
    const auto run = binaryrun::Run(folder.Path(), "run", SimpleRun() + "seconds 1\n", data, config);
    ASSERT_EQ(run.exitCode, 0) << Fail(run);
    ASSERT_EQ(OutboxFiles(data).size(), 2u);
    ASSERT_NE(ReadText(data / "mindlab.log").find("sam"), std::string::npos);

    const auto reset = binaryrun::Run(folder.Path(), "reset",
                                      "seconds 2\nexpect-scene Menu\ntap //settingsButton\nseconds 0.4\n"
                                      "tap //optionsButton\ntap //resetRow/resetButton\n"
                                      "expect-text //resetPanel//deleted \"This deletes your portal code, your nickname "
                                      "and your group, your sound and graphics settings, and every result stored on "
                                      "this device. Results already waiting to be sent to your teacher are still sent. "
                                      "The app then starts again from the beginning.\"\n"
                                      "tap //confirmResetButton\nseconds 2\nexpect-scene StartUp\n"
                                      "expect-active //classQuestion true\n",
                                      data, config);
    ASSERT_EQ(reset.exitCode, 0) << Fail(reset);
    const std::string afterReset = reset.err.substr(reset.err.find("Preparing to reset"));
    EXPECT_EQ(afterReset.find("[error]"), std::string::npos) << afterReset;
    const std::string log = ReadText(data / "mindlab.log");
    EXPECT_EQ(log.find("sam"), std::string::npos) << log;
    EXPECT_EQ(log.find("ABC123"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(data / "mindlab.log.1"));
    // They leave the device when they are delivered, as the warning says.
    EXPECT_EQ(OutboxFiles(data).size(), 2u);
    EXPECT_FALSE(fs::exists(data / "outbox" / "Pattern.unsaved"));
    engine::SqlitePreferenceStore store(data);
    EXPECT_FALSE(store.HasKey("Pattern"));
    EXPECT_FALSE(store.HasKey("Player_ID"));
}

}  // namespace

// The IAT trial record between the real binaries: a student joins a class, then runs a whole test
// while the class server is down, so its envelopes and its trial record wait on the device; at
// the next start, with the server back, they arrive, and the server pairs the record with its run
// once.
#include "server/store/ClassStore.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/game/scenes/iat/WholeIatScript.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// All four service addresses get the same host, so one argument decides whether the app reaches
// the class server or nothing at all. The path is split because WriteConfig takes the folder and
// the file name separately.
std::string AppConfig(const fs::path& file, const std::string& host) {
    framework::GameSettings settings;
    settings.services.classRegisterUrl = host + "/dev/class/register";
    settings.services.gameDataHost = host;
    settings.services.oldGameDataHost = host;
    settings.services.languageFilterHost = host;
    return fixture::WriteConfig(file.parent_path(), settings, file.filename().string());
}

// The waits after each submit give the server time to answer before success is expected. The code
// is typed in small letters while the class is created as ABC123, so joining also relies on case
// not mattering.
const std::string JOIN = "frames 3\n"
                         "tap //questionYes\n"
                         "type //classCodeInput abc123\n"
                         "tap //classPanel//submitButton\n"
                         "seconds 3\n"
                         "expect-active //classSuccess true\n"
                         "tap //classSuccessContinue\n"
                         "type //studentIdInput Sam\n"
                         "tap //playerPanel//submitButton\n"
                         "seconds 3\n"
                         "expect-active //playerSuccess true\n"
                         "tap //playerSuccessContinue\n"
                         "seconds 2\n"
                         "expect-scene Menu\n";

TEST(IatAgainstServer, ARecordThatWaitedForTheServerIsStoredOncePairedWithItsRun) {
    support::TempDir folder;
    const fs::path serverData = folder.Path() / "server";
    server::RowId classId = 0;
    {
        // The block closes the store before the first server opens the same folder; only the
        // class's number is carried out of it.
        auto store = server::OpenClassStore("", serverData);
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        auto created = (*store)->CreateClass("ABC123", "Year 9 science", 1);
        ASSERT_TRUE(created.Ok());
        classId = created->id;
    }
    const fs::path serverConfig = folder.Path() / "server.toml";
    std::ofstream(serverConfig) << "[server]\napi_key = \"" << fixture::API_KEY << "\"\nlanguage_filter_key = \""
                                << fixture::FILTER_KEY << "\"\n";
    // Both server starts use these arguments, so the second finds the first one's data. With port
    // 0 the address may change between them, which is why each app run gets a config written for
    // the current one.
    const std::vector<std::string> serve{"--listen", "127.0.0.1:0", "--data-dir", serverData.string(), "--config",
                                         serverConfig.string()};
    // Every app run shares this folder. It carries the joined class and the waiting record from
    // one start to the next, so a fresh folder would leave nothing to deliver.
    const fs::path appData = folder.Path() / "app";
    {
        // The student joins the class while the server is up.
        support::ServerProcess server(serve, (folder.Path() / "first.out").string());
        ASSERT_TRUE(server.Listening()) << server.Output();
        const fixture::ScriptRun join = fixture::RunScript(folder.Path(), "join", JOIN, appData,
                                                           AppConfig(folder.Path() / "first.toml", server.Url()));
        ASSERT_EQ(join.result.exitCode, 0) << join.Failure();
        ASSERT_EQ(server.Stop(), 0) << server.Output();
    }

    // Nothing listens on this port, so each request of the run fails to connect.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort());
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "iat", fixture::WholeIatScript(), appData,
                                                      AppConfig(folder.Path() / "down.toml", nobody));
    // The app has to play the whole test and exit normally although no service answers.
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();

    support::ServerProcess server(serve, (folder.Path() / "server.out").string());
    ASSERT_TRUE(server.Listening()) << server.Output();
    // Twice: the second start finds nothing left to send.
    for (const char* name : {"back", "again"}) {
        // The script taps nothing: it only leaves three seconds for sending. Arriving at the menu
        // shows that the app still knows its class.
        const fixture::ScriptRun next = fixture::RunScript(folder.Path(), name, "seconds 3\nexpect-scene Menu\n", appData,
                                                           AppConfig(folder.Path() / "up.toml", server.Url()));
        ASSERT_EQ(next.result.exitCode, 0) << next.Failure();
    }
    // The server is stopped before the store is opened again, so the checks read what it left on
    // disk.
    ASSERT_EQ(server.Stop(), 0) << server.Output();

    auto store = server::OpenClassStore("", serverData);
    ASSERT_TRUE(store.Ok());
    auto scores = (*store)->IatScores(classId);
    ASSERT_TRUE(scores.Ok()) << scores.ErrorMessage();
    // Guards the access to element 0, and a run stored again by the second start would make this
    // 2.
    ASSERT_EQ(scores->size(), 1u) << "one run";
    const server::IatScoreRow& row = (*scores)[0];
    EXPECT_TRUE(row.hasTrialRecord) << "the record is paired with the run";
    EXPECT_EQ(row.variant, "science");
    ASSERT_TRUE(row.standardD.has_value());
    ASSERT_TRUE(row.dScore.has_value());
    // Only a loose bound: the score's exact value is not checked here. A NaN would fail as well,
    // since comparing it gives false.
    EXPECT_LT(std::abs(*row.standardD), 10);

    std::size_t trials = 0;
    // Stays empty if no trial is visited, so the last check cannot pass by accident on a default
    // number.
    std::optional<server::RowId> pairedWith;
    ASSERT_TRUE((*store)->ForEachIatTrial(classId, [&](const server::IatRecordRow& record, const server::IatTrialRecord&) {
        ++trials;
        pairedWith = record.runId;
        EXPECT_EQ(record.standardD, row.standardD);
        return true;
    }).Ok());
    // A record stored again at the second start would bring this to 120.
    EXPECT_EQ(trials, 60u) << "the 60 recorded trials, stored once";
    EXPECT_EQ(pairedWith, row.runId);
}

}  // namespace

// Runs that must reach the teacher and the device whatever happens, through the real binary: the
// app killed while its uploads hang, then started again.
#include "tests/game/results/BinaryRun.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace

// PostgreSQL that comes and goes under the real server binary: a fast shutdown and restart during
// a load (the first request after it succeeds), the outage answered 503 with Retry-After and logged
// once, and a server started while the database is down that serves as soon as it is up.
#include "server/auth/PasswordHasher.h"
#include "server/store/ClassStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/store/PostgresInstance.h"
#include "tests/support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {

// The same value goes into the server's config file and into the x-api-key header of the requests.
constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
constexpr const char* FILTER_KEY = "e4c09b7a63f1d8025ab7c4e9061f3d8b";
// Only the start of the outage's first line, without the reason in brackets. The minute-by-minute
// reminders are worded differently, so they do not add to a count of it.
constexpr const char* DOWN_LINE = "PostgreSQL cannot be reached";

// Turns the run number into a time of day, so posts with different numbers carry different bodies:
// 3725 gives 01:02:05. Numbers have to stay below 86,400 for the hour to be valid. Doubled braces
// are fmt's way to write a literal one.
std::string RunBody(int run) {
    return fmt::format(
        R"({{"table":"corvel_game_data","data":{{"playerID":"sam","entryTime":"03/14/2025 {:02}:{:02}:{:02}.000",)"
        R"("classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d4","gameData":{{"experiment":"E1",)"
        R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
        R"("playerResponse":false,"numTargets":16}}}}}})",
        run / 3600, run / 60 % 60, run % 60);
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Each test starts a PostgreSQL server of its own instead of using the shared one, because it
// stops that server midway and would cut off the databases of other tests.
class PostgresOutageTest : public testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        instance = support::PostgresInstance::Start(support::PostgresInstance::Durability::Unsynced, whyNot);
        // Skipping in SetUp also keeps the test body from running, so the bodies can use
        // `instance` without a check.
        if (!instance) GTEST_SKIP() << "PostgreSQL tests skipped: " << whyNot;
        url = instance->NewDatabaseUrl();
        config = folder.Path() / "server.toml";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a server reads it.
        std::ofstream(config) << "[server]\napi_key = \"" << API_KEY << "\"\nlanguage_filter_key = \"" << FILTER_KEY
                              << "\"\n";
    }

    // Port 0 lets the system pick a free port; the tests ask the server for it through Port().
    std::unique_ptr<support::ServerProcess> StartServer() {
        return std::make_unique<support::ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--data-dir", folder.Path().string(), "--config",
                                     config.string(), "--database", url},
            (folder.Path() / "server.out").string());
    }
    // Makes a new client for each call, so the load threads share no connection. The result is
    // empty when no answer came, which callers must rule out before they read the status.
    httplib::Result Post(int port, int run) {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(false);
        return client.Post("/game-data", {{"x-api-key", API_KEY}}, RunBody(run), "application/json");
    }

    // Declared before `instance` so that it is destroyed after it: PostgreSQL is stopped before
    // this folder goes.
    support::TempDir folder;
    std::unique_ptr<support::PostgresInstance> instance;
    std::string url;
    std::filesystem::path config;
};

TEST_F(PostgresOutageTest, AFastRestartDuringALoadLosesNoRequestOnceTheDatabaseIsBack) {
    {
        // The class has to exist because RunBody posts to the code ABC123, and the teacher is
        // needed for the dashboard. The block closes this store before the server opens its own.
        auto store = server::OpenClassStore(url, folder.Path());
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        ASSERT_TRUE((*store)->CreateClass("ABC123", "Year 8", 1).Ok());
        ASSERT_TRUE((*store)->SaveTeacher("ms.khan", *server::PasswordHasher::Hash("correct horse battery"), false).Ok());
    }
    auto server = StartServer();
    ASSERT_TRUE(server->Listening()) << server->Output();
    // A load from several threads fills the server's pool of connections.
    std::atomic<int> next{0};
    // Eight threads post ten runs each; the atomic counter gives them the numbers 0 to 79 with no
    // repeats.
    std::vector<std::thread> load;
    for (int t = 0; t < 8; ++t) {
        load.emplace_back([&] {
            for (int i = 0; i < 10; ++i) EXPECT_EQ(Post(server->Port(), next++)->status, 200);
        });
    }
    // Joined before the shutdown, so no request is under way when the connections are cut.
    for (auto& thread : load) thread.join();

    // Restarted with no request in between: every pooled connection is dead but looks alive.
    instance->StopFast();
    instance->StartAgain();
    // A single post with no retry: the server has to replace the dead connection within the
    // request itself.
    EXPECT_EQ(Post(server->Port(), next++)->status, 200) << server->Output();
    support::DashboardClient teacher(server->Port());
    // Signed in while the database is up, so the page requests below depend on the database and
    // not on a missing session.
    EXPECT_EQ(teacher.SignIn("ms.khan", "correct horse battery")->status, 303);
    EXPECT_EQ(teacher.Get("/dashboard/classes")->status, 200);

    // Down for a while: every request is told when to come back, and the log says so once.
    instance->StopFast();
    for (int i = 0; i < 30; ++i) {
        const auto answer = Post(server->Port(), next++);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 503);
        EXPECT_EQ(answer->get_header_value("Retry-After"), "10");
    }
    const auto page = teacher.Get("/dashboard/classes");
    EXPECT_EQ(page->status, 503);
    // 31 requests have failed by now, the 30 posts and the page, and they share one line.
    EXPECT_EQ(Count(server->Output(), DOWN_LINE), 1u) << server->Output();
    EXPECT_EQ(Count(server->Output(), "storing a run failed"), 0u) << "no line per request: " << server->Output();
    EXPECT_EQ(Count(server->Output(), "dashboard: "), 1u) << "only the sign-in: " << server->Output();
    instance->StartAgain();
    EXPECT_EQ(Post(server->Port(), next++)->status, 200) << server->Output();
    EXPECT_EQ(teacher.Get("/dashboard/classes")->status, 200);
    EXPECT_NE(server->Output().find("PostgreSQL is back after"), std::string::npos);
    EXPECT_EQ(server->Stop(), 0);
}

TEST_F(PostgresOutageTest, AServerStartedWhileTheDatabaseIsDownServesOnceItIsUp) {
    // SetUp has already created the database, but no server has opened it yet, so it is still
    // without tables.
    instance->StopFast();
    auto server = StartServer();
    ASSERT_TRUE(server->Listening()) << server->Output();
    EXPECT_NE(server->Output().find("The database does not answer yet; the server waits for it."), std::string::npos);
    httplib::Client client("127.0.0.1", server->Port());
    const auto waiting = client.Post("/dev/class/register", {{"x-api-key", API_KEY}},
                                     R"({"playerID":"sam","gameID":"G7","classID":"ABC123"})", "application/json");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->status, 503);
    instance->StartAgain();
    const auto served = client.Post("/dev/class/register", {{"x-api-key", API_KEY}},
                                    R"({"playerID":"sam","gameID":"G7","classID":"ABC123"})", "application/json");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    // No class was created in this database, so the answer shows that the lookup ran and found
    // nothing, where a missing table would have been an error.
    EXPECT_NE(served->body.find("No class has this code"), std::string::npos) << served->body;
    // Its tables were made on that first request.
    auto store = server::OpenClassStore(url, folder.Path());
    ASSERT_TRUE(store.Ok());
    EXPECT_TRUE((*store)->Classes().Ok());
    EXPECT_EQ(server->Stop(), 0);
}

}  // namespace

// The mindlab-server binary's command line: the PostgreSQL back-end through --database, the
// settings it refuses to start without, and a listen address or database URL it cannot read.
#include "server/store/ClassStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/store/PostgresInstance.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

namespace {

constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";

// The class is written straight into a new PostgreSQL database, then the server is started on that
// database and asked for the class over HTTP. Finding it shows that the server reads the database
// it was given.
TEST(ServerBinary, StoresInPostgresqlWhenGivenADatabaseUrl) {
    std::string whyNot;
    support::PostgresInstance* postgres = support::PostgresInstance::Shared(whyNot);
    // A machine where no PostgreSQL instance can be had skips the test and prints the reason.
    if (!postgres) GTEST_SKIP() << "PostgreSQL test skipped: " << whyNot;
    const std::string url = postgres->NewDatabaseUrl();
    {
        // The store is closed at the end of this block, before the server starts. The class it
        // created stays in the database.
        auto store = server::OpenClassStore(url, {});
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        ASSERT_TRUE((*store)->CreateClass("PG1", "District class", 1).Ok());
    }
    support::TempDir folder;
    // Port 0 lets the system pick a free port, so tests can run side by side; the client takes the
    // real one from server.Port(). The data directory is passed as well, so that the last check
    // can show that no SQLite file was put there.
    support::ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", folder.Path().string(), "--database", url},
                                  (folder.Path() / "server.out").string());
    ASSERT_TRUE(server.Listening()) << server.Output();
    // The address may hold a password: the start-up line does not show it.
    EXPECT_EQ(server.Output().find(url), std::string::npos) << server.Output();

    httplib::Client client("127.0.0.1", server.Port());
    // The class was created as PG1 and is asked for as pg1, so this also covers a code typed in
    // lower case.
    auto answer = client.Post("/dev/class/register", {{"x-api-key", API_KEY}},
                              R"({"playerID":"temp","gameID":"G7","classID":"pg1"})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"success":true,"error":"","className":"District class"})");
    // Stop gives the exit code of the process, and 0 means that it shut down in an orderly way.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / server::SQLITE_FILE_NAME));
}

// Starts the binary three times, each with a different setting it cannot accept. Each time it has
// to exit with code 1 and explain itself on standard error; the message is searched for as a part
// of the output, so other lines may surround it.
TEST(ServerBinary, RefusesToStartWithoutKeysOrWithAListenAddressOrDatabaseItCannotRead) {
    support::TempDir folder;
    const auto noKeys = folder.Path() / "no-keys.toml";
    // Both keys are present but empty, which has to count as not set.
    std::ofstream(noKeys) << "[server]\napi_key = \"\"\nlanguage_filter_key = \"\"\n";
    // The two variables named last are kept out of the child's environment. A key set on the test
    // machine would otherwise stand in for the empty one and the server would start.
    const auto withoutKeys = support::RunProcess(
        support::ServerBinary(), {"--config", noKeys.string(), "--data-dir", folder.Path().string()}, {},
        {"MINDLAB_API_KEY", "MINDLAB_FILTER_KEY"});
    EXPECT_EQ(withoutKeys.exitCode, 1);
    EXPECT_NE(withoutKeys.err.find("no API key is set: put api_key in [server] of the config file, or set "
                                   "MINDLAB_API_KEY"),
              std::string::npos)
        << withoutKeys.err;

    // A host without a port is refused rather than completed with a default port.
    const auto badListen = support::RunProcess(support::ServerBinary(),
                                               {"--listen", "localhost", "--data-dir", folder.Path().string()});
    EXPECT_EQ(badListen.exitCode, 1);
    EXPECT_NE(badListen.err.find("the listen address must be ADDR:PORT, for example 127.0.0.1:8787"),
              std::string::npos)
        << badListen.err;

    // The scheme alone is enough for the refusal, so no database has to exist at this address.
    const auto badDatabase = support::RunProcess(support::ServerBinary(),
                                                 {"--database", "mysql://x", "--data-dir", folder.Path().string()});
    EXPECT_EQ(badDatabase.exitCode, 1);
    EXPECT_NE(badDatabase.err.find("the database URL must start with postgresql://"), std::string::npos)
        << badDatabase.err;
}

}  // namespace

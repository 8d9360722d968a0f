// The app as shipped talks to nobody but the class server it is configured with: a fresh start
// with config/mindlab.toml (only its server addresses moved to the test's server, and the device
// told it is on a local network) joins a class and picks a nickname while strace records every
// connection it opens.
#include "server/store/ClassStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedConfig, AFreshStartConnectsToTheConfiguredClassServerAndNowhereElse) {
    if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed (scripts/install-deps adds it)";
    support::TempDir folder;
    const fs::path serverData = folder.Path() / "server";
    {
        auto store = server::OpenClassStore("", serverData);
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        ASSERT_TRUE((*store)->CreateClass("ABC123", "Year 8 science", 1).Ok());
    }
    support::ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", serverData.string(), "--config",
                                   std::string(MINDLAB_SOURCE_DIR) + "/config/mindlab-server.toml"},
                                  (folder.Path() / "server.out").string());
    ASSERT_TRUE(server.Listening()) << server.Output();

    std::string shipped = ReadFile(fs::path(MINDLAB_SOURCE_DIR) / "config" / "mindlab.toml");
    ASSERT_NE(shipped.find("http://127.0.0.1:8787"), std::string::npos);
    std::string moved =
        std::regex_replace(shipped, std::regex("http://127\\.0\\.0\\.1:8787"), server.Url());
    // A test machine may have no network route at all; the device says it is on the school's network.
    moved = std::regex_replace(moved, std::regex("reachability = \"\""), "reachability = \"local\"");
    const fs::path config = folder.Path() / "mindlab.toml";
    std::ofstream(config) << moved;
    const fs::path script = folder.Path() / "start.script";
    std::ofstream(script) << "frames 3\ntap //questionYes\ntype //classCodeInput abc123\n"
                             "tap //classPanel//submitButton\nseconds 3\nexpect-active //classSuccess true\n"
                             "tap //classSuccessContinue\ntype //studentIdInput Scunthorpe\n"
                             "tap //playerPanel//submitButton\nseconds 3\nexpect-active //playerSuccess true\n"
                             "tap //playerSuccessContinue\nseconds 3\nexpect-scene Menu\n";
    const fs::path trace = folder.Path() / "connect.trace";
    // LeakSanitizer cannot run under ptrace; in a sanitizer build the traced app keeps the other
    // checks and leaves leak checking to the tests that run it untraced.
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    if (const char* options = std::getenv("ASAN_OPTIONS")) asan += std::string(":") + options + ":detect_leaks=0";
    const auto app = support::RunProcess(
        "/usr/bin/strace",
        {"-f", "-qq", "-e", "trace=connect", "-o", trace.string(), support::MindlabBinary(), "--headless", "--script",
         script.string(), "--data-dir", (folder.Path() / "app").string(), "--config", config.string()},
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", asan}, {"ASAN_OPTIONS"});
    ASSERT_EQ(app.exitCode, 0) << app.out << app.err << server.Output();

    // Every connection to a network address, with the address it went to.
    const std::string calls = ReadFile(trace);
    static const std::regex inet(R"re(connect\(\d+, \{sa_family=AF_INET6?, sin6?_port=htons\((\d+)\),[^}]*?(?:inet_addr\("([^"]+)"\)|inet_pton\(AF_INET6, "([^"]+)"))re");
    int toServer = 0;
    for (auto it = std::sregex_iterator(calls.begin(), calls.end(), inet); it != std::sregex_iterator(); ++it) {
        const std::string address = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        const int port = std::stoi((*it)[1]);
        EXPECT_TRUE(address == "127.0.0.1" && port == server.Port()) << "a connection to " << address << ":" << port;
        if (address == "127.0.0.1" && port == server.Port()) ++toServer;
    }
    EXPECT_GT(toServer, 0) << calls;
    const std::string log = app.out + app.err;
    const std::string off = "Cloud sign-in is off: no identity pool is set ([cloud] identity_pool_id).";
    const auto first = log.find(off);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(off, first + 1), std::string::npos) << "said once";
}

}  // namespace

// The server binary killed with SIGKILL in the middle of a class's posts: every post it answered
// 200 is in the store when it starts again, since an answer waits until its run is committed.
#include "server/store/ClassStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/store/StoreBackends.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {

using support::Backend;

// Sent as the x-api-key header of each post.
constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
constexpr int CLIENTS = 20;
// The kill waits for this many 200 answers. The clients can send up to 20 * 1440 = 28800 posts
// between them, so plenty are still to come when it falls.
constexpr int ANSWERED_BEFORE_THE_KILL = 300;

// Builds one post whose entry time encodes the run as a minute of the day: run 75 becomes
// 01:15:00.000. Run must stay within 0 to 1439 for the hour to be valid. Client and run together
// make a post unique, and the doubled braces are how fmt writes a literal brace.
std::string RunBody(int client, int run) {
    return fmt::format(
        R"({{"table":"corvel_game_data","data":{{"playerID":"p{}","entryTime":"03/14/2025 {:02}:{:02}:00.000",)"
        R"("classCodeID":"KILL9&G7","splitTest":"A","deviceID":"d{}","gameData":{{"experiment":"E1",)"
        R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
        R"("playerResponse":false,"numTargets":16}}}}}})",
        client, run / 60, run % 60, client);
}

class KilledServerTest : public testing::TestWithParam<Backend> {};

// Creates the class, starts the server on the same store, kills it under load, then reopens the
// store in this process and looks for each run that was noted as answered.
TEST_P(KilledServerTest, EveryPostAnsweredBeforeAKillIsStoredAfterIt) {
    std::string whyNot;
    const auto url = support::DatabaseUrl(GetParam(), whyNot);
    if (!url) GTEST_SKIP() << "PostgreSQL test skipped: " << whyNot;
    support::TempDir folder;
    {
        // This block closes the test's own store before the server process opens the same one.
        auto store = server::OpenClassStore(*url, folder.Path());
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        ASSERT_TRUE((*store)->CreateClass("KILL9", "Killed", 1).Ok());
    }
    std::vector<std::string> arguments = {"--listen", "127.0.0.1:0", "--data-dir", folder.Path().string()};
    // An empty URL leaves the option out, so the data directory alone says where the store is.
    if (!url->empty()) arguments.insert(arguments.end(), {"--database", *url});
    support::ServerProcess server(arguments, (folder.Path() / "server.out").string());
    ASSERT_TRUE(server.Listening()) << server.Output();

    // Guards the answered set, which all client threads write. The count is atomic so that the
    // main thread can poll it without taking the lock.
    std::mutex mutex;
    std::set<std::string> answered;
    std::atomic<int> count{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.Port());
            client.set_keep_alive(true);
            // Posts go on until the server is gone; each answered one is noted.
            for (int run = 0; run < 24 * 60; ++run) {
                auto answer = client.Post("/game-data", {{"x-api-key", API_KEY}}, RunBody(c, run), "application/json");
                // No answer means the connection failed, which is how a client learns of the kill.
                // The run it was sending is not noted, since it may or may not have been stored.
                if (!answer) return;
                if (answer->status != 200) continue;
                std::lock_guard lock(mutex);
                // Must match the text built from the stored records below, player ID, space, entry
                // time: client 3 and run 75 give "p3 03/14/2025 01:15:00.000".
                answered.insert(fmt::format("p{} 03/14/2025 {:02}:{:02}:00.000", c, run / 60, run % 60));
                // Counted after the insert, and no client repeats a run, so a count of 300 means
                // at least 300 entries in the set.
                ++count;
            }
        });
    }
    while (count.load() < ANSWERED_BEFORE_THE_KILL) std::this_thread::yield();
    // The clients are still posting here. Joining them first would let them finish their runs and
    // leave nothing to interrupt.
    server.Kill();
    for (auto& client : clients) client.join();

    // With the clients joined, the answered set can be read without the lock from here on.
    auto store = server::OpenClassStore(*url, folder.Path());
    ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
    const auto record = (*store)->FindClassByCode("KILL9");
    ASSERT_TRUE(record.Ok() && record->has_value());
    std::set<std::string> stored;
    ASSERT_TRUE((*store)
                    ->ForEachRun((**record).id, server::RunBodies::Omitted,
                                 [&](const server::RunRecord& run) {
                                     stored.insert(run.playerID + " " + run.entryTime);
                                     return true;
                                 })
                    .Ok());
    EXPECT_GE(answered.size(), static_cast<std::size_t>(ANSWERED_BEFORE_THE_KILL));
    // Checked in one direction only: the store may also hold runs that were committed but whose
    // answer the kill cut off.
    for (const std::string& run : answered) EXPECT_TRUE(stored.count(run)) << run << " was answered 200 and lost";
}

INSTANTIATE_TEST_SUITE_P(Backends, KilledServerTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

}  // namespace

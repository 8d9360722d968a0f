// Slow and hostile clients against the real server: one address trickling its requests into a
// hundred connections never holds up the answers to another, and a request whose headers do not
// arrive in time is cut off.
#include "tests/server/ClientFrom.h"
#include "tests/server/RunningServer.h"

#include <gtest/gtest.h>
#include <fmt/format.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using support::ClientFrom;

// The run number becomes minutes and seconds after nine: run 75 gives 09:01:15.000. Runs below
// 3600 therefore have distinct entry times, which lets the stored runs be counted one for one.
std::string RunBody(int run) {
    return fmt::format(
        R"({{"table":"corvel_game_data","data":{{"playerID":"sam","entryTime":"03/14/2025 09:{:02}:{:02}.000",)"
        R"("classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d41f0c6a9e","gameData":{{"experiment":"E1",)"
        R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
        R"("playerResponse":false,"numTargets":16}}}}}})",
        run / 60, run % 60);
}

// Sockets from one address that send a request's first line a byte at a time, every half second.
class Trickle {
public:
    // Opens all connections before the thread starts, so the list does not change while the thread
    // reads it. A connection that failed stays in the list as a negative number and is skipped
    // everywhere.
    Trickle(const std::string& address, int port, int connections) {
        const ClientFrom from(address, port);
        for (int i = 0; i < connections; ++i) sockets.push_back(from.Connect());
        thread = std::thread([this] {
            // Holds no empty line, so the headers never end, not even when the text starts over
            // after its last character.
            static constexpr char LINE[] = "POST /game-data HTTP/1.1\r\nHost: x\r\nX-Padding: ";
            for (std::size_t at = 0; !stop; ++at) {
                for (int sock : sockets) {
                    // The modulus leaves out the terminating zero of the array. MSG_NOSIGNAL keeps
                    // a connection closed by the server from ending the test with SIGPIPE, and
                    // MSG_DONTWAIT keeps one full socket from delaying the others.
                    if (sock >= 0) ::send(sock, &LINE[at % (sizeof LINE - 1)], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                }
                // The half second is slept in ten slices of 50 ms, so the destructor does not wait
                // long for the thread.
                for (int wait = 0; wait < 10 && !stop; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // The thread must be joined before the sockets are closed, or it could send on a descriptor
    // number that has since been given to something else.
    ~Trickle() {
        stop = true;
        thread.join();
        for (int sock : sockets) {
            if (sock >= 0) ::close(sock);
        }
    }
    // Counts the connections that were opened at the start, including those the server has closed
    // since.
    int Connected() const {
        int count = 0;
        for (int sock : sockets) count += sock >= 0;
        return count;
    }

private:
    std::vector<int> sockets;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// Posts 200 runs one after another while the trickle goes on, and judges the slowest of them,
// since an average could hide a single long wait.
TEST(ConnectionGateTest, AHundredTricklingConnectionsFromOneAddressNeverHoldUpAnotherClientsPosts) {
    support::RunningServer server;
    ASSERT_TRUE(server.Store().CreateClass("ABC123", "Year 8", 1).Ok());
    Trickle trickle("127.0.0.2", server.Port(), 100);
    EXPECT_EQ(trickle.Connected(), 100);
    // Gives the server time to take up the trickling connections before the first post is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    Clock::duration slowest{};
    int answered = 0;
    for (int run = 0; run < 200; ++run) {
        const auto started = Clock::now();
        const auto answer = server.Post("/game-data", RunBody(run));
        slowest = std::max(slowest, Clock::now() - started);
        // Adds 1 only for an answer with status 200; a failed post adds 0 and shows up in the
        // total below.
        answered += answer && answer->status == 200;
    }
    EXPECT_EQ(answered, 200);
    EXPECT_LT(slowest, std::chrono::seconds(1))
        << "slowest post " << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
    EXPECT_EQ(*server.Store().RunCount(server.Store().FindClassByCode("ABC123")->value().id), 200);
}

TEST(ConnectionGateTest, ConnectionsOverAnAddressesCapAreTurnedAwayAtOnceWithRetryAfter) {
    support::RunningServer server;
    const ClientFrom from("127.0.0.3", server.Port());
    std::vector<int> held;
    // Fills the cap exactly, reading it from the default settings so that the test follows a
    // change of the default.
    for (int i = 0; i < server::ServerSettings{}.connectionsPerAddress; ++i) held.push_back(from.Connect());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Timed because the refusal has to come at once, not after a wait for one of the held
    // connections to end.
    const auto started = Clock::now();
    const std::string answer = from.Send("GET /dashboard/sign-in HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(ClientFrom::Status(answer), 503) << answer;
    EXPECT_EQ(ClientFrom::Header(answer, "Retry-After"), "5");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
    for (int sock : held) ::close(sock);
    // Once they are closed the address is served again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ClientFrom::Status(from.Send("GET /dashboard/sign-in HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")),
              200);
}

// Sends a byte a second and watches for the server to close the connection, then checks when that
// happened.
TEST(ConnectionGateTest, HeadersThatTrickleInAreCutOffAtTheirDeadline) {
    support::RunningServer server;
    const int sock = ClientFrom("127.0.0.5", server.Port()).Connect();
    ASSERT_GE(sock, 0);
    // One byte every second: each read alone is quick, the whole never ends.
    const auto started = Clock::now();
    const std::string line = "GET /dashboard/sign-in HTTP/1.1\r\nX-Slow: ";
    bool closed = false;
    // The limit of 20 seconds ends the loop even if the server never closes, and the check of
    // closed then fails.
    for (std::size_t at = 0; !closed && Clock::now() - started < std::chrono::seconds(20); ++at) {
        if (::send(sock, &line[at % line.size()], 1, MSG_NOSIGNAL) < 0) closed = true;
        char byte;
        // A result of 0 means the server has closed its side. With nothing to read the call gives
        // -1 at once, and the connection counts as open.
        if (::recv(sock, &byte, 1, MSG_DONTWAIT) == 0) closed = true;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ::close(sock);
    const auto after = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    EXPECT_TRUE(closed);
    // The range allows for looking only once a second and for the sleep that follows the
    // discovery: a close at 10 seconds can be measured as 11 or 12.
    EXPECT_GE(after, 9);
    EXPECT_LE(after, 13);
}

}  // namespace

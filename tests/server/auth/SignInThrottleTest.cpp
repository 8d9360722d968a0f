/*
 * Checks how wrong passwords slow down further sign-ins for one pair of name and client address.
 * The first test drives the throttle directly with times given by hand; the others go over HTTP to
 * a running dashboard, where sessions, password checks and throttle work together. PasswordChecks
 * is a running count shared by the whole process, so the tests compare its value before and after
 * instead of expecting a fixed total. The dashboard's clock is moved with Advance, so no test sits
 * through a real wait.
 */
#include "server/auth/SignInThrottle.h"
#include "server/auth/TeacherSessions.h"
#include "tests/server/ClientFrom.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/dashboard/DashboardServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <regex>
#include <thread>
#include <vector>

namespace {

using support::ClientFrom;
using support::DashboardClient;
using support::DashboardServer;

constexpr const char* TEACHER = "ms.khan";
constexpr const char* PASSWORD = "correct horse battery";

// Percent-encodes a form value byte by byte, so a space becomes %20 and a password may hold & or =
// without breaking the form. The loop takes unsigned char because isalnum is undefined for
// negative values and %02X would print them with more than two digits.
std::string FormText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The sign-in page and form post from another computer (another client address); the answer of the post.
std::string SignInFrom(const std::string& address, int port, const std::string& name, const std::string& password) {
    const ClientFrom client(address, port);
    const std::string page = client.Send("GET /dashboard/sign-in HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string setCookie = ClientFrom::Header(page, "Set-Cookie");
    // Only the name=value part before the first semicolon goes back to the server; the attributes
    // after it are for the browser.
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));
    std::smatch token;
    const std::string body = ClientFrom::Body(page);
    // Without a token in the page there is no form to post, so the caller gets an empty answer.
    if (!std::regex_search(body, token, std::regex(R"re(name="csrf" value="([0-9a-f]+)")re"))) return {};
    const std::string form = "csrf=" + token[1].str() + "&name=" + FormText(name) +
                             "&password=" + FormText(password);
    // The page and the post use separate connections, so the cookie is what ties the token to its
    // visitor. Content-Length counts the form after encoding.
    return client.Send("POST /dashboard/sign-in HTTP/1.1\r\nHost: x\r\nConnection: close\r\nCookie: " + cookie +
                       "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(form.size()) + "\r\n\r\n" + form);
}

TEST(SignInThrottleTest, WaitsGrowFromAMinuteAfterFiveWrongPasswordsToAtMostFifteen) {
    // From the fifth failure the wait doubles: 60, 120, 240, 480. The ninth would give 960 and is
    // held at 900, and 40 failures show that a large count stays there.
    const std::vector<std::pair<int, std::int64_t>> delays = {{1, 0},   {4, 0},   {5, 60},  {6, 120},
                                                              {7, 240}, {8, 480}, {9, 900}, {40, 900}};
    for (const auto& [failures, delay] : delays) EXPECT_EQ(server::SignInThrottle::DelayAfter(failures), delay);

    server::SignInThrottle throttle;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(throttle.Failed("ms.khan", "10.0.0.9", 100), 0);
    // The fifth failure, at second 100, blocks the pair until second 160, so 30 seconds are left
    // at 130.
    EXPECT_EQ(throttle.Failed("ms.khan", "10.0.0.9", 100), 60);
    EXPECT_EQ(throttle.SecondsToWait("ms.khan", "10.0.0.9", 130), 30);
    EXPECT_EQ(throttle.SecondsToWait("ms.khan", "10.0.0.10", 130), 0) << "another address";
    EXPECT_EQ(throttle.SecondsToWait("ms.lee", "10.0.0.9", 130), 0) << "another name";
    // Waiting out the minute does not clear the count: the next failure is the sixth and costs 120
    // seconds, until 280. Succeeded does clear it, or 119 seconds would be left at 161.
    EXPECT_EQ(throttle.Failed("ms.khan", "10.0.0.9", 160), 120);
    throttle.Succeeded("ms.khan", "10.0.0.9");
    EXPECT_EQ(throttle.SecondsToWait("ms.khan", "10.0.0.9", 161), 0);
}

// Each test gets its own server with this one account, so failures from one test do not count in
// the next.
class SignInBurstTest : public testing::Test {
protected:
    void SetUp() override { dashboard.AddTeacher(TEACHER, PASSWORD); }
    DashboardServer dashboard;
};

TEST_F(SignInBurstTest, ABurstOfWrongPasswordsChecksNoMoreThanASerialOneAndLocksOutOnlyItsAddress) {
    const std::uint64_t checksBefore = server::TeacherSessions::PasswordChecks();
    // Atomic because sixty threads add to these counts at once.
    std::atomic<int> wrongAnswered{0};
    std::atomic<int> signedIn{0};
    std::vector<std::thread> burst;
    for (int i = 0; i < 60; ++i) {
        burst.emplace_back([&] {
            DashboardClient client(dashboard.Port());
            const auto answer = client.SignIn(TEACHER, "a wrong guess");
            // Which threads get 401 and which 429 depends on their order, so both count as a wrong
            // password answered.
            if (answer && (answer->status == 401 || answer->status == 429)) ++wrongAnswered;
            if (!answer) ADD_FAILURE() << httplib::to_string(answer.error());
            else if (answer->status != 401 && answer->status != 429) ADD_FAILURE() << answer->status;
            if (answer && answer->status == 303) ++signedIn;
        });
    }
    // The right password comes with the burst, from the same address: it waits its turn behind the
    // wrong ones and finds the address throttled.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    DashboardClient right(dashboard.Port());
    const auto rightAnswer = right.SignIn(TEACHER, PASSWORD);
    // Joining comes before the counts are read, and must happen in any case: the threads use local
    // variables by reference, and destroying a running std::thread ends the program.
    for (auto& thread : burst) thread.join();

    EXPECT_EQ(wrongAnswered, 60);
    EXPECT_EQ(signedIn, 0);
    ASSERT_TRUE(rightAnswer);
    EXPECT_EQ(rightAnswer->status, 429);
    EXPECT_TRUE(right.Cookie("mindlab_session").empty());
    // Five checks are enough to start the wait. The other wrong tries, and the right password,
    // must be answered without hashing anything.
    EXPECT_LE(server::TeacherSessions::PasswordChecks() - checksBefore, 5u);

    // The teacher at another computer signs in at once, and the answer to the throttled address
    // says when to try again.
    const auto started = std::chrono::steady_clock::now();
    const std::string elsewhere = SignInFrom("127.0.0.2", dashboard.Port(), TEACHER, PASSWORD);
    EXPECT_EQ(ClientFrom::Status(elsewhere), 303) << elsewhere;
    EXPECT_NE(ClientFrom::Header(elsewhere, "Set-Cookie").find("mindlab_session="), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(rightAnswer->get_header_value("Retry-After"), "60");
    EXPECT_NE(rightAnswer->body.find("Wait 60 seconds"), std::string::npos);

    // One second past the 60 second wait, the same address can sign in again.
    dashboard.Advance(61);
    EXPECT_EQ(DashboardClient(dashboard.Port()).SignIn(TEACHER, PASSWORD)->status, 303);
}

// Makes the same six wrong tries with a known and an unknown name and compares status, number of
// password checks and page text, so that no answer tells which names exist.
TEST_F(SignInBurstTest, AnUnknownNameIsCheckedAndThrottledExactlyAsAKnownOne) {
    std::vector<std::pair<int, std::string>> known, unknown;
    for (const char* name : {TEACHER, "nobody"}) {
        auto& answers = name == std::string(TEACHER) ? known : unknown;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const std::uint64_t before = server::TeacherSessions::PasswordChecks();
            DashboardClient client(dashboard.Port());
            const auto answer = client.SignIn(name, "wrong password");
            ASSERT_TRUE(answer);
            const std::uint64_t checks = server::TeacherSessions::PasswordChecks() - before;
            std::string body = answer->body;
            // The page repeats the typed name in its form, which would differ between the two. The
            // 8 is the length of value=" and the closing quote, so 15 characters go for ms.khan.
            const auto field = body.find("value=\"" + std::string(name) + "\"");
            if (field != std::string::npos) body.erase(field, std::string(name).size() + 8);
            // The 64-digit form token changes from page to page and would make equal pages look
            // different.
            body = std::regex_replace(body, std::regex(R"re(value="[0-9a-f]{64}")re"), "");
            // Status and checks share one number: 4011 is a 401 after one check, 4291 a 429 after
            // one check, 4290 a 429 without any. The fifth try is still checked, but its answer
            // already announces the wait.
            answers.emplace_back(answer->status * 10 + static_cast<int>(checks), body);
        }
    }
    EXPECT_EQ(known, unknown);
    EXPECT_EQ(known[0].first, 4011);
    EXPECT_EQ(known[4].first, 4291);
    EXPECT_EQ(known[5].first, 4290) << "a throttled try is answered without a check";
}

}  // namespace

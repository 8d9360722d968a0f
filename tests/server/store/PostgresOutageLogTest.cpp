/*
 * Drives PostgresOutage with a clock moved by hand and a collector for its lines, so minutes of
 * outage are checked without waiting.
 */
#include "server/store/postgres/PostgresOutage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using server::PostgresOutage;
using namespace std::chrono_literals;

TEST(PostgresOutageLogTest, AnOutageIsLoggedOnceThenOnceAMinuteWithItsCountAndOnceWhenItEnds) {
    std::vector<std::string> lines;
    PostgresOutage::Clock::time_point now{};
    PostgresOutage outage([&](const std::string& line) { lines.push_back(line); }, [&] { return now; });
    outage.Reached();
    EXPECT_TRUE(lines.empty()) << "reaching an up database says nothing";
    EXPECT_FALSE(outage.Down());

    for (int i = 0; i < 22000; ++i) {
        outage.Failed("connection refused");
        now += 300us;  // 22,000 requests in 6.6 s
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "PostgreSQL cannot be reached (connection refused); requests are answered 503 until it is back.");
    EXPECT_TRUE(outage.Down());

    now += 60s;
    // The first failure had a line of its own, so this count covers the 21,999 after it in the
    // loop and this one.
    outage.Failed("connection refused");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "PostgreSQL is still out of reach: 22000 requests failed in the last minute.");
    now += 30s;
    // Only 30 s after the last line, so this failure is just counted; the next, at 61 s, reports
    // both.
    outage.Failed("connection refused");
    EXPECT_EQ(lines.size(), 2u);
    now += 31s;
    outage.Failed("connection refused");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "PostgreSQL is still out of reach: 2 requests failed in the last minute.");

    // 6.6 + 60 + 30 + 31 s is 127.6 s, printed as 127, and the total includes the first failure:
    // 22,000 + 3.
    outage.Reached();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "PostgreSQL is back after 127 s; 22003 requests failed meanwhile.");
    EXPECT_FALSE(outage.Down());
    outage.Reached();
    EXPECT_EQ(lines.size(), 4u);
}

}  // namespace

// The device's local time by the platform's time zone, written and read back, in zones east and
// west of UTC, on both sides of a change of summer time.
#include "framework/base/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using framework::LocalTime;

// Sets TZ for one test and puts the previous one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous) setenv("TZ", previous->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous;
};

framework::SystemTime At(std::time_t unixSeconds) { return std::chrono::system_clock::from_time_t(unixSeconds); }

TEST(LocalTime, WritesAndReadsTheDevicesOwnZone) {
    struct Case {
        const char* zone;
        std::time_t unixSeconds;
        const char* local;
    };
    const Case cases[] = {
        {"UTC", 1700000000, "11/14/2023 22:13:20.000"},
        {"Asia/Kolkata", 1700000000, "11/15/2023 03:43:20.000"},
        {"America/New_York", 1700000000, "11/14/2023 17:13:20.000"},  // winter: 5 hours behind
        {"America/New_York", 1690000000, "07/22/2023 00:26:40.000"},  // summer: 4 hours behind
        {"Europe/Berlin", 1679792400, "03/26/2023 03:00:00.000"},     // the hour that summer time skips
    };
    for (const Case& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(LocalTime::Format(At(c.unixSeconds), "MM/dd/yyyy HH:mm:ss.fff"), c.local) << c.zone;
        const auto read = LocalTime::ParseExact(c.local, "MM/dd/yyyy HH:mm:ss.fff");
        ASSERT_TRUE(read) << c.zone;
        EXPECT_EQ(std::chrono::system_clock::to_time_t(*read), c.unixSeconds) << c.zone << " " << c.local;
    }
}

}  // namespace

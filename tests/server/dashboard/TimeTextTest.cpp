/*
 * Checks how the app's local stamps and a count of UTC seconds become ISO or short text. TZ
 * belongs to the whole process, so the fixture saves it, each case sets its own zone before
 * converting, and TearDown restores it.
 */
#include "server/dashboard/pages/TimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace server {
namespace {

// The app's local stamp is read in the server's zone, with that zone's offset on that day.
class TimeTextTest : public testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // An unset TZ is kept as nullopt, so TearDown can remove the variable again.
        saved = zone ? std::optional<std::string>(zone) : std::nullopt;
    }
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void Zone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> saved;
};

TEST_F(TimeTextTest, EntryTimesBecomeIsoWithTheServerZonesOffsetOnThatDay) {
    struct Case {
        const char* zone;
        const char* entry;
        const char* iso;
    };
    // POSIX zone strings count hours west of Greenwich, so "NST+3:30" gives -03:30. The July stamp
    // falls in summer time, hence +01:00. A stamp of another shape, or with month 13, gives an
    // empty string.
    const Case cases[] = {
        {"UTC0", "01/02/2027 19:26:41.904", "2027-01-02T19:26:41.904+00:00"},
        {"GMT0BST,M3.5.0/1,M10.5.0", "01/02/2027 19:26:41.904", "2027-01-02T19:26:41.904+00:00"},
        {"GMT0BST,M3.5.0/1,M10.5.0", "07/15/2027 08:05:00.010", "2027-07-15T08:05:00.010+01:00"},
        {"NST+3:30", "12/31/2026 23:59:59.999", "2026-12-31T23:59:59.999-03:30"},
        {"UTC0", "2027-01-02 19:26", ""},
        {"UTC0", "13/02/2027 19:26:41.904", ""},
    };
    for (const Case& c : cases) {
        Zone(c.zone);
        EXPECT_EQ(TimeText::EntryIso(c.entry), c.iso) << c.zone << " " << c.entry;
    }
    EXPECT_EQ(TimeText::UtcIso(1'798'918'001), "2027-01-02T19:26:41+00:00");
    EXPECT_EQ(TimeText::EntryShort("01/02/2027 19:26:41.904"), "2 Jan 2027, 19:26");
}

}  // namespace
}  // namespace server

/*
 * Converts stored times to text. The two entry methods parse the app's stamp first and each has
 * its own answer for text that does not parse; UtcIso starts from seconds and needs no zone. Only
 * EntryIso works out the server zone's offset, through OffsetMinutes.
 */
#include "server/dashboard/pages/TimeText.h"

#include "server/store/EntryTime.h"

#include <fmt/format.h>

#include <ctime>

namespace server {
namespace {

// The server zone's offset from UTC, in minutes, at that local time.
long OffsetMinutes(const EntryTime& p) {
    std::tm local{};
    local.tm_year = p.year - 1900;
    local.tm_mon = p.month - 1;
    local.tm_mday = p.day;
    local.tm_hour = p.hour;
    local.tm_min = p.minute;
    local.tm_sec = p.second;
    // A negative value lets mktime find out whether summer time holds on that date.
    local.tm_isdst = -1;
    // Copied before the call, because mktime may rewrite the fields it is given.
    std::tm asUtc = local;
    const std::time_t when = std::mktime(&local);
    // mktime reports failure as -1; the offset is then written as +00:00.
    if (when == static_cast<std::time_t>(-1)) return 0;
    // The same fields read as UTC, minus the instant they name in the server's zone.
    asUtc.tm_isdst = 0;
    // In a zone one hour ahead, 19:26 local is the instant 18:26 UTC. Read as UTC the fields lie
    // 3600 seconds later, which gives 60 minutes.
    return static_cast<long>((timegm(&asUtc) - when) / 60);
}

}  // namespace

std::string TimeText::EntryIso(const std::string& entryTime) {
    const auto p = EntryTime::Parse(entryTime);
    if (!p) return "";
    const long offset = OffsetMinutes(*p);
    // The sign is written separately, since division would otherwise make both parts negative:
    // -210 becomes '-', 3 and 30, so "-03:30".
    const long magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", p->year, p->month, p->day, p->hour,
                       p->minute, p->second, p->milli, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

std::string TimeText::EntryShort(const std::string& entryTime) {
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto p = EntryTime::Parse(entryTime);
    if (!p) return entryTime;
    return fmt::format("{} {} {}, {:02}:{:02}", p->day, MONTHS[p->month - 1], p->year, p->hour, p->minute);
}

std::string TimeText::UtcIso(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // Fills the local parts instead of a buffer shared between threads, as gmtime would.
    gmtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}+00:00", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

}  // namespace server

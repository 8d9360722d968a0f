/*
 * Turns moments into local-time text and back, driven by one table of pattern fields. Format and
 * ParseExact walk the pattern the same way: FieldAt recognises a field at the current position,
 * and other characters are literals. ValueOf and Slot connect a field to its place in the tm. The
 * zone offset comes from the platform, so the tm arithmetic itself is done entirely in UTC.
 */
#include "framework/base/LocalTime.h"

#include "engine/platform/Platform.h"

#include <array>
#include <ctime>

namespace framework {

namespace {

// The width is the least number of digits when writing, but the exact number when reading.
struct Field {
    std::string_view token;
    int width;
};

// Matching is case-sensitive: MM is the month, mm the minute. No token begins another, so the
// order of the table does not decide a match.
constexpr std::array<Field, 7> FIELDS{{{"yyyy", 4}, {"fff", 3}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}}};

// The caller keeps at inside the pattern, since substr throws beyond its end. Near the end substr
// gives a shorter piece, which matches no longer token.
const Field* FieldAt(std::string_view pattern, std::size_t at) {
    for (const Field& field : FIELDS)
        if (pattern.substr(at, field.token.size()) == field.token) return &field;
    return nullptr;
}

// The value 7 at width 3 becomes "007"; a value with more digits than the width is written whole.
void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// What goes through this pointer is the number as written, such as year 2024 and month 1 to 12.
// ParseExact shifts both to tm's own counting after its range check.
int* Slot(std::tm& tm, int& millis, std::string_view token) {
    if (token == "yyyy") return &tm.tm_year;
    if (token == "MM") return &tm.tm_mon;
    if (token == "dd") return &tm.tm_mday;
    if (token == "HH") return &tm.tm_hour;
    if (token == "mm") return &tm.tm_min;
    if (token == "ss") return &tm.tm_sec;
    return &millis;
}

int ValueOf(const std::tm& tm, int millis, std::string_view token) {
    if (token == "yyyy") return tm.tm_year + 1900;
    if (token == "MM") return tm.tm_mon + 1;
    if (token == "dd") return tm.tm_mday;
    if (token == "HH") return tm.tm_hour;
    if (token == "mm") return tm.tm_min;
    if (token == "ss") return tm.tm_sec;
    return millis;
}

// The fields of the device's local time at that moment, by the platform's time zone.
std::tm LocalFields(std::time_t seconds) {
    // The offset is added before the UTC conversion, so gmtime_r yields local fields: with an
    // offset of 3600, second 0 reads as 01:00.
    const std::time_t local = seconds + engine::Platform::Current().UtcOffsetSeconds(seconds);
    std::tm tm{};
    gmtime_r(&local, &tm);
    return tm;
}

}  // namespace

std::string LocalTime::Format(SystemTime time, std::string_view pattern) {
    const std::tm tm = LocalFields(std::chrono::system_clock::to_time_t(time));
    const auto sinceEpoch = time.time_since_epoch();
    // In C++ the remainder of a negative count is negative; adding 1000 and reducing again keeps
    // the result within 0 to 999.
    const int millis = static_cast<int>(
        (std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000 + 1000) % 1000);
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        const Field* field = FieldAt(pattern, at);
        if (!field) {
            out.push_back(pattern[at++]);
            continue;
        }
        AppendPadded(out, ValueOf(tm, millis, field->token), field->width);
        at += field->token.size();
    }
    return out;
}

std::optional<SystemTime> LocalTime::ParseExact(std::string_view text, std::string_view pattern) {
    // Time fields absent from the pattern stay 0 and an absent day is 1. The month has no such
    // default: without MM it stays 0 and fails the range check.
    std::tm tm{};
    tm.tm_mday = 1;
    int millis = 0;
    std::size_t read = 0;
    for (std::size_t at = 0; at < pattern.size();) {
        const Field* field = FieldAt(pattern, at);
        if (!field) {
            if (read >= text.size() || text[read] != pattern[at]) return std::nullopt;
            ++read;
            ++at;
            continue;
        }
        int value = 0;
        for (int i = 0; i < field->width; ++i, ++read) {
            if (read >= text.size() || text[read] < '0' || text[read] > '9') return std::nullopt;
            value = value * 10 + (text[read] - '0');
        }
        *Slot(tm, millis, field->token) = value;
        at += field->token.size();
    }
    if (read != text.size()) return std::nullopt;
    // timegm normalises tm in place, so the day as written has to be saved for comparison. That
    // comparison also covers day 00, which rolls back into the previous month.
    const std::tm given = tm;
    if (given.tm_mon < 1 || given.tm_mon > 12 || given.tm_hour > 23 || given.tm_min > 59 || given.tm_sec > 59)
        return std::nullopt;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // The fields read as UTC, less the zone's offset at that moment (looked up twice, so that a
    // time just after a change of summer time gets the offset that holds then).
    const std::time_t asUtc = timegm(&tm);
    // timegm rolls a 31st of a 30-day month over into the next month: such a date does not exist.
    if (asUtc == -1 || tm.tm_mday != given.tm_mday) return std::nullopt;
    engine::Platform& platform = engine::Platform::Current();
    // Say the offset goes from 10 to 11 hours at 16:00 UTC on Saturday. Local 01:00 on Sunday,
    // taken as UTC, finds 11 hours and gives a guess of 14:00 Saturday; 10 hours hold there, so
    // the result is 15:00 UTC.
    const std::time_t guess = asUtc - platform.UtcOffsetSeconds(asUtc);
    const std::time_t seconds = asUtc - platform.UtcOffsetSeconds(guess);
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(millis);
}

}  // namespace framework

/*
 * Checks the length and separators of the fixed layout first, then reads each field from its known
 * offset and tests its range.
 */
#include "server/store/EntryTime.h"

#include <cctype>

namespace server {
namespace {

// Takes exactly count digits, so a sign or space fails; value may hold a partial number after a
// failure.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<EntryTime> EntryTime::Parse(const std::string& text) {
    // 0123456789012345678901
    // MM/dd/yyyy HH:mm:ss.fff
    if (text.size() != 23 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.') {
        return std::nullopt;
    }
    EntryTime t;
    if (!Digits(text, 0, 2, t.month) || !Digits(text, 3, 2, t.day) || !Digits(text, 6, 4, t.year) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second) ||
        !Digits(text, 20, 3, t.milli)) {
        return std::nullopt;
    }
    // Digits never yields a negative number, so only month and day need a lower bound; second 60,
    // a leap second, passes.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60) {
        return std::nullopt;
    }
    return t;
}

}  // namespace server

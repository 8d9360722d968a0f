// The device's local time as the identity and the uploads write it: patterns made of the fields
// yyyy, MM, dd, HH, mm, ss and fff (zero-padded, 24-hour clock) and literal separators, e.g.
// "MM/dd/yyyy HH:mm:ss.fff" and "yyyy/MM/dd HH:mm". Only this file reads the wall clock. The time
// zone is the platform's: the desktop's C library knows it, a browser's only the page does.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

using SystemTime = std::chrono::system_clock::time_point;

class LocalTime {
public:
    static SystemTime Now() { return std::chrono::system_clock::now(); }
    static std::string Format(SystemTime time, std::string_view pattern);
    static std::string FormatNow(std::string_view pattern) { return Format(Now(), pattern); }
    // The text must match the pattern exactly (every field with its full width, in range).
    static std::optional<SystemTime> ParseExact(std::string_view text, std::string_view pattern);
};

}  // namespace framework

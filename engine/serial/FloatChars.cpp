#include "engine/serial/FloatChars.h"

#if !defined(__cpp_lib_to_chars)

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine::serial {

namespace {

// Where from_chars's grammar would stop: strtod also reads leading space, '+' and hex, which
// from_chars refuses, so those are refused before it is asked.
bool StartsAsFromCharsWould(const char* first, const char* last) {
    if (first == last) return false;
    const char* p = first;
    if (*p == '-') ++p;
    if (p == last) return false;
    if (*p == '0' && p + 1 < last && (p[1] == 'x' || p[1] == 'X')) return false;
    return std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' ||
           *p == 'N';
}

template <class T, class Convert>
std::from_chars_result Parse(const char* first, const char* last, T& value, Convert convert) {
    if (!StartsAsFromCharsWould(first, last)) return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T parsed = convert(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    // "0x" after a 0 was refused above; a 0 alone before "x" is read as 0 as from_chars does.
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc{}};
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

}  // namespace engine::serial

#endif

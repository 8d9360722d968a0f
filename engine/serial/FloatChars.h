// Floating-point from_chars for every build: the standard library's where it has one, and where it
// has none (libc++ 19, for the browser build) the same contract over strtod/strtof in the C locale:
// no leading whitespace, no '+', no hexadecimal; result_out_of_range leaves the value untouched.
#pragma once

#include <charconv>
#include <system_error>

namespace engine::serial {

#if defined(__cpp_lib_to_chars)

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

#endif

}  // namespace engine::serial

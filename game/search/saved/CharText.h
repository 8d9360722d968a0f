// Conversions between the UTF-8 text of widgets and files and the 16-bit characters that the
// letters-and-digits designs store. Bytes that are not valid UTF-8 become U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
std::string Utf8FromChar(char16_t character);
// The text as exactly one 16-bit character, or nothing when it holds none or more than one.
std::optional<char16_t> ParseSingleChar(std::string_view text);

}  // namespace game

// The ASCII encoding of request bodies: the text is taken as UTF-16 code units, as the services
// expect, and every unit outside ASCII becomes "?". So "é" gives "?" and a character outside the
// Basic Multilingual Plane (an emoji, two UTF-16 units) gives "??".
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Input is UTF-8; a byte that does not start a valid UTF-8 sequence also gives one "?".
std::string EncodeAscii(std::string_view utf8);

}  // namespace engine

// Scores as the leaderboards show them: exactly two decimals ("0.00"), rounded half away from
// zero, "." as the separator whatever the locale, and never "-0.00". A 32-bit float is first
// taken at its shortest decimal form of at most 7 significant digits (0.125 shows 0.13, 812.345
// shows 812.35), so a value shows as it was typed rather than as its binary neighbour; a double is
// rounded from its exact value.
#pragma once

#include <string>

namespace game {

std::string FormatScore(float value);
std::string FormatScore(double value);

}  // namespace game

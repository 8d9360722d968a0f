// The six colours of the Stroop experiment. A colour's value is the index of its answer button and
// of its word; each has the ink its words are printed in and the name its button and word show.
#pragma once

#include "engine/core/Color.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class ExperimentColours : std::int32_t { Red = 0, Blue = 1, Purple = 2, Green = 3, Orange = 4, Black = 5 };

inline constexpr int COLOUR_COUNT = 6;

constexpr std::array<std::string_view, COLOUR_COUNT> EnumNames(ExperimentColours) {
    return {"Red", "Blue", "Purple", "Green", "Orange", "Black"};
}

// The ink of each colour, in ExperimentColours order.
inline constexpr std::array<engine::Color, COLOUR_COUNT> INK_COLOURS{{
    {0.96f, 0.15f, 0.15f, 1},
    {0.17f, 0.63f, 0.95f, 1},
    {0.74f, 0.13f, 0.70f, 1},
    {0.00f, 0.98f, 0.45f, 1},
    {1.00f, 0.49f, 0.12f, 1},
    {0.17f, 0.17f, 0.17f, 1},
}};

constexpr engine::Color InkOf(ExperimentColours colour) { return INK_COLOURS[static_cast<std::size_t>(colour)]; }
constexpr std::string_view ColourName(ExperimentColours colour) {
    return EnumNames(colour)[static_cast<std::size_t>(colour)];
}

}  // namespace game

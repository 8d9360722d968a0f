// The four kinds of Stroop trial: whether the word names its own ink colour (Matches, NotMatch)
// and whether it is shown upside down (USD) or right side up (RSU). The values are stored in the
// trial records as integers and the names go into the run record.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class TestType : std::int32_t { MatchesUSD = 0, MatchesRSU = 1, NotMatchUSD = 2, NotMatchRSU = 3 };

inline constexpr int TEST_TYPE_COUNT = 4;

constexpr std::array<std::string_view, TEST_TYPE_COUNT> EnumNames(TestType) {
    return {"MatchesUSD", "MatchesRSU", "NotMatchUSD", "NotMatchRSU"};
}

// What a kind of trial sets on the controller.
struct TestTypeTraits {
    bool colorMatches;
    int match;  // 1 when the word names its ink colour
    bool isUpsideDown;
    int wordOrder;  // 1 when the word is upright
};

constexpr TestTypeTraits TraitsOf(TestType type) {
    constexpr std::array<TestTypeTraits, TEST_TYPE_COUNT> table{{
        {true, 1, true, 0},
        {true, 1, false, 1},
        {false, 0, true, 0},
        {false, 0, false, 1},
    }};
    return table[static_cast<std::size_t>(type)];
}

}  // namespace game

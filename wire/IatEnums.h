// The enumerations of the implicit association test, stored and compared as 32-bit integers:
// the category of the word on screen, the side order of a combined part (left pair first), and
// the variant of the test. In the career variant the science half of a pattern name stands for
// career and the arts half for family.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class TypeOfList : std::int32_t {
    science = 0,
    art = 1,
    male = 2,
    female = 3,
    maleNames = 4,
    femaleNames = 5,
    career = 6,
    family = 7
};
enum class Pattern : std::int32_t { MSciVsFArt = 0, FSciVsMArt = 1, MArtVsFSci = 2, FArtVsMSci = 3 };
enum class TypeOfIAT : std::int32_t { science = 0, career = 1 };

constexpr std::array<std::string_view, 8> EnumNames(TypeOfList) {
    return {"science", "art", "male", "female", "maleNames", "femaleNames", "career", "family"};
}
constexpr std::array<std::string_view, 4> EnumNames(Pattern) {
    return {"MSciVsFArt", "FSciVsMArt", "MArtVsFSci", "FArtVsMSci"};
}
constexpr std::array<std::string_view, 2> EnumNames(TypeOfIAT) { return {"science", "career"}; }

}  // namespace game

// The enumerations of the visual search experiment. They are stored and compared as 32-bit
// integers, and each names its values so that the uploads and the exported experiments can
// carry them by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class PatternType : std::int32_t { Alphanumeric = 0, Shapes = 1 };
enum class SPExperimentStage : std::int32_t {
    SymbolSelect = 0,
    TargetSelect = 1,
    DistractorSelect = 2,
    TrialSelect = 3,
    InProgress = 4
};
enum class Shapes : std::int32_t { Triangle = 0, Square = 1, Pentagon = 2, Hexagon = 3 };
enum class DefaultExperimentType : std::int32_t { Simple = 0, Hard = 1, None = 2 };

constexpr std::array<std::string_view, 2> EnumNames(PatternType) { return {"Alphanumeric", "Shapes"}; }
constexpr std::array<std::string_view, 5> EnumNames(SPExperimentStage) {
    return {"SymbolSelect", "TargetSelect", "DistractorSelect", "TrialSelect", "InProgress"};
}
constexpr std::array<std::string_view, 4> EnumNames(Shapes) { return {"Triangle", "Square", "Pentagon", "Hexagon"}; }
constexpr std::array<std::string_view, 3> EnumNames(DefaultExperimentType) { return {"Simple", "Hard", "None"}; }

}  // namespace game

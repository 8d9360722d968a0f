// Which experiment's history was added to last; it chooses the game data of the upload.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class ExperimentType : std::int32_t { Pattern = 0, Stroop = 1, Iat = 2 };

constexpr std::array<std::string_view, 3> EnumNames(ExperimentType) { return {"Pattern", "Stroop", "Iat"}; }

}  // namespace game

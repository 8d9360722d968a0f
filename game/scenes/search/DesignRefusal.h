// Why a design cannot go on to its next step yet, as a sentence a student can act on.
#pragma once

#include <string>

namespace game::scenes::search {

// Empty when the design can go on.
std::string WhyNotForward();

}  // namespace game::scenes::search

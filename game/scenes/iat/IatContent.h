// What the IAT scene shows that is not code: the eight word lists, as the published
// gender-science and gender-career tests use them, and the three sets of six headlines of the
// treatment screen.
#pragma once

#include "game/iat/IatSetup.h"

#include <string>
#include <vector>

namespace game {
class IAPatternController;
}

namespace game::scenes::iat {

void SetWordLists(IAPatternController& controller);
void SetHeadlines(IatSetup& setup);

}  // namespace game::scenes::iat

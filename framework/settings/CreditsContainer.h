// Marks the credits content of the settings panel; it has no fields and no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class CreditsContainer : public engine::Component {};

}  // namespace framework

// A marker component of the framework: it has no fields and no operations.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class CorvelBaseEvents : public engine::Component {};

}  // namespace framework

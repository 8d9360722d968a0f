// Marks a note that floats over a screen for a few seconds and finds its own place clear of the
// buttons (a toast, a "sending your results" line). Two notes may touch each other's texts; the
// layout audit allows that, and nothing else: a note over part of a text or a kept area is a fault.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class FloatingNote : public Component {};

}  // namespace engine

// Marks a note that floats over a screen for a few seconds and finds its own place clear of the
// buttons (a toast, a "sending your results" line). Where a crowded screen leaves it no place
// clear of every text as well, it may lie over one for its few seconds; the layout audit allows
// that, and nothing else.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class FloatingNote : public Component {};

}  // namespace engine

// Marks an area that a floating note (a toast) must never lie over, such as a chart whose bars
// are pictures rather than texts: the note finds a place clear of it, or waits, and the layout
// check reports a panel drawn over it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class KeepUncovered : public Component {};

}  // namespace engine

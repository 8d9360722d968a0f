// Looks at what is on screen now the way a reader would and lists what is wrong with it: a text
// that runs out of its box, off the screen or out of the area that clips it, two texts drawn over
// one another, two buttons that overlap, or a button that something drawn later (a toast, a
// panel) covers. Only what can be seen counts: a text under an opaque panel, or a button that the
// pointer cannot reach, is left out. The script driver's layout check and the screen tests use it.
#pragma once

#include "engine/core/Vec2.h"

#include <string>
#include <vector>

namespace engine {

class LayoutAudit {
public:
    // One sentence per problem, naming the objects by their paths. Empty when the screen is tidy.
    static std::vector<std::string> Problems(Vec2 screenSize);
};

}  // namespace engine

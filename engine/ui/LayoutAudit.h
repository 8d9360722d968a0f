// Looks at what is on screen now the way a reader would and lists what is wrong with it: a text
// that runs out of its box, off the screen or out of the area that clips it, two texts drawn over
// one another, two buttons that overlap, or a button or a text that something drawn later (a toast, a
// panel) covers; a button's label run up to its sides or smaller than its neighbours' in a row, an
// icon drawn out of shape, and a portrait screen whose content is not on the middle third. Only what can be seen counts: a text under an opaque panel, or a button that the
// pointer cannot reach, is left out. The script driver's layout check and the screen tests use it.
#pragma once

#include "engine/core/Vec2.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Text;

class LayoutAudit {
public:
    // One sentence per problem, naming the objects by their paths. Empty when the screen is tidy.
    static std::vector<std::string> Problems(Vec2 screenSize);
    // Where a text's drawn lines are, in screen pixels (its box narrowed to the lines and their
    // alignment).
    static Rect InkRect(Text& text);
    // The drawn lines of every text that could be seen now without `except` (a note that is
    // looking for its place) and what is below it.
    static std::vector<Rect> ShownTextRects(const SceneObject* except = nullptr);
};

}  // namespace engine

// Draws every enabled root canvas, lowest sorting order first; within a canvas, depth first in
// child order, each object's effects behind, then its graphics, then its effects over, then its
// children. Inactive objects and disabled components draw nothing.
//
// Before a frame is drawn, Plan walks the same tree without drawing: it sums every drawing input
// into the picture's signature (an unchanged signature means an unchanged picture) and finds the
// last object in drawing order that paints the whole screen opaquely, such as a full-screen trial
// panel. Everything drawn before that object is hidden by it, so it is neither drawn nor counted.
#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>

namespace engine {

class Canvas;
class Renderer;
class SceneObject;

struct DrawPlan {
    std::uint64_t signature = 0;
    // Drawing starts at this object (null: at the first one).
    const SceneObject* firstVisible = nullptr;
};

class CanvasDrawer {
public:
    static DrawPlan Plan(Vec2 screen);
    // Draws the planned picture; the plan must be made just before, on the same tree.
    static void DrawAll(Renderer& renderer, const DrawPlan& plan);
    // Draws everything, hidden or not.
    static void DrawAll(Renderer& renderer) { DrawAll(renderer, DrawPlan{}); }
    static void DrawCanvas(Canvas& canvas, Renderer& renderer);
};

}  // namespace engine

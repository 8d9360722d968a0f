// Draws every enabled root canvas, lowest sorting order first; within a canvas, depth first in
// child order, each object's effects behind, then its graphics, then its effects over, then its
// children. Inactive objects and disabled components draw nothing.
//
// Before a frame is drawn, Plan walks the same tree without drawing: it sums every drawing input
// into the picture's signature (an unchanged signature means an unchanged picture), lists the
// objects that draw with a signature of their own (their drawing inputs, where they are on screen,
// the alpha and the clip they are given from above), and finds the last object in drawing order
// that paints the whole screen opaquely, such as a full-screen trial panel. Everything drawn
// before that object is hidden by it, so it is neither drawn nor counted.
#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class BoundsRenderer;
class Canvas;
class Renderer;
class SceneObject;

// One object that draws, in drawing order.
struct PlannedObject {
    SceneObject* object = nullptr;
    std::uint64_t id = 0;         // its handle, unique for the life of the program
    std::uint64_t signature = 0;  // equal signatures draw equal pixels at the same place
    Rect clip;                    // the screen rectangle its drawing is cut to
    float scale = 1;              // screen pixels per unit of its own space
    // Where its pixels land (whole pixels, cut to the clip; empty when it lands nowhere), once
    // measured; and whether it reads what is drawn under it (a blurred backdrop).
    std::optional<Rect> bounds;
    bool measured = false;
    bool readsBackdrop = false;
};

struct DrawPlan {
    std::uint64_t signature = 0;
    // Drawing starts at this object (null: at the first one).
    const SceneObject* firstVisible = nullptr;
    std::vector<PlannedObject> objects;
};

class CanvasDrawer {
public:
    static DrawPlan Plan(Vec2 screen);
    // Draws the planned picture; the plan must be made just before, on the same tree.
    static void DrawAll(Renderer& renderer, const DrawPlan& plan);
    // Draws the planned picture inside one area only, leaving out the objects whose measured
    // bounds miss it.
    static void DrawIn(Renderer& renderer, const DrawPlan& plan, const Rect& area);
    // Draws everything, hidden or not.
    static void DrawAll(Renderer& renderer) { DrawAll(renderer, DrawPlan{}); }
    static void DrawCanvas(Canvas& canvas, Renderer& renderer);
    // Finds where a planned object's pixels land.
    static void Measure(PlannedObject& planned, BoundsRenderer& bounds);
};

}  // namespace engine

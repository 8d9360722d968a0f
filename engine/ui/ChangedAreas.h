// What changed between the picture on screen and the next one, as a few rectangles of the screen:
// the old and the new place of every object that moved, appeared, disappeared, changed its look
// or its place in the drawing order. A blurred backdrop shows what is under it, so an area that
// touches one takes in all it reads. Areas that overlap are joined, so that no pixel is drawn
// twice; when they cover most of the screen, the whole screen is drawn instead.
//
//     ChangedAreas shown;                          // what is on screen: nothing yet
//     DrawPlan plan = CanvasDrawer::Plan(size);
//     ChangedAreas::Result r = shown.Find(plan, size, renderer);
//     ... draw r.areas, or everything when r.whole ...
//     shown.Remember(std::move(plan));              // the plan is now what is on screen
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/BoundsRenderer.h"
#include "engine/ui/CanvasDrawer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class ChangedAreas {
public:
    // Past this share of the screen one whole frame costs less than its pieces.
    static constexpr float WHOLE_SHARE = 0.6f;

    struct Result {
        bool whole = false;       // draw the whole screen
        std::vector<Rect> areas;  // else these (whole pixels, y up, none overlapping); none: no change
    };

    // Measures the plan's objects where needed and finds the areas whose pixels change. Nothing
    // remembered (a new surface, a lost window) means the whole screen.
    Result Find(DrawPlan& plan, Vec2 screen, const Renderer& drawing);
    // Measures every object of the plan not measured yet, and keeps the plan as what is on screen.
    void Remember(DrawPlan plan, Vec2 screen, const Renderer& drawing);
    // Nothing on screen is known any more.
    void Forget();
    bool Known() const { return known; }

private:
    std::vector<PlannedObject> shown;
    std::unordered_map<std::uint64_t, std::size_t> shownAt;  // object id to its place in shown
    bool known = false;
    Vec2 shownScreen{0, 0};
    BoundsRenderer bounds{{0, 0}};
};

// Joins overlapping rectangles (and those whose union costs little more than the two) until none
// overlap.
void JoinOverlapping(std::vector<Rect>& areas);

}  // namespace engine

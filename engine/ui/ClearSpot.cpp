/*
 * Searches for a place on a canvas where a note covers no control and, if possible, no text. Both
 * searches collect obstacles once in screen pixels, then step through positions in canvas units,
 * from the requested edge inwards and from the middle outwards. Find always answers, settling for
 * some hidden text or the default place, while FindClear tries several sizes and returns nothing
 * when none fits cleanly.
 */
#include "engine/ui/ClearSpot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepUncovered.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The grid of the search in canvas units; a gap that fits only between two steps can be missed.
constexpr float STEP = 8;

bool Within(const SceneObject* object, const SceneObject* ancestor) {
    // An object counts as within itself. A null ancestor matches nothing, so without a note no
    // object is left out.
    for (const SceneObject* at = object; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

struct Obstacles {
    std::vector<Rect> controls;
    std::vector<Rect> texts;
};

// The clearance is in screen pixels, hence the callers' multiplication by the scale. It widens
// controls on all four sides: with 10, a 100x40 control at (200, 300) becomes 120x60 at (190,
// 290). Texts are not widened.
Obstacles Collect(float clearance, const SceneObject* note) {
    Obstacles found;
    for (SceneObject* object : Engine::Current().Scenes().AllObjects()) {
        if (!object->ActiveInHierarchy() || object->IsBeingDestroyed() || Within(object, note)) continue;
        if (object->GetComponent<KeepUncovered>()) {
            const Rect r = object->Transform().WorldRect();
            found.controls.push_back({r.x - clearance, r.y - clearance, r.width + 2 * clearance, r.height + 2 * clearance});
        }
        if (object->GetComponent<Selectable>()) {
            Rect r = object->Transform().WorldRect();
            // A control counts only if a pointer at its centre would reach it or something inside
            // it; one lying under a panel that takes the hit is no obstacle.
            SceneObject* hit = InputRouter::Raycast(r.Center());
            if (hit && Within(hit, object))
                found.controls.push_back({r.x - clearance, r.y - clearance, r.width + 2 * clearance, r.height + 2 * clearance});
        }
    }
    // Only the texts a reader can see: those under an opaque screen do not need keeping clear.
    found.texts = LayoutAudit::ShownTextRects(note);
    return found;
}

bool Clear(const Rect& r, const std::vector<Rect>& obstacles) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return o.Overlaps(r); });
}

float HiddenArea(const Rect& r, const std::vector<Rect>& texts) {
    float area = 0;
    for (const Rect& t : texts) {
        const float w = std::min(r.x + r.width, t.x + t.width) - std::max(r.x, t.x);
        const float h = std::min(r.y + r.height, t.y + t.height) - std::max(r.y, t.y);
        // Both sides must be positive, or two negative gaps would multiply into an area. A 100x50
        // spot at the origin and a text spanning 80 to 140 by 40 to 60 share 20 * 10 = 200. Texts
        // that overlap each other are counted separately.
        if (w > 0 && h > 0) area += w * h;
    }
    return area;
}

}  // namespace

Vec2 ClearSpot::Find(const Canvas& canvas, const ClearSpotRequest& request) {
    const float scale = canvas.ScaleFactor();
    const Vec2 screen = canvas.CanvasSize();
    const Vec2 size = request.size;
    const bool top = request.edge == ScreenEdge::Top;
    const Obstacles obstacles = Collect(CLEARANCE * scale, request.note);
    auto rectAt = [&](float dx, float y) {
        // y is the distance from the requested edge, while rectangles are measured from the
        // bottom: on a 720-unit canvas, a note 60 high and 20 from the top has its bottom at 640,
        // or 960 pixels at scale 1.5.
        const float bottom = top ? screen.y - y - size.y : y;
        return Rect{(screen.x / 2 + dx - size.x / 2) * scale, bottom * scale, size.x * scale, size.y * scale};
    };
    // Zero when the note is too wide to shift, which leaves only the middle to try.
    const float sideways = std::max(0.0f, (screen.x - size.x) / 2 - CLEARANCE);
    // The nearest place clear of both; where the screen has none, the place clear of the controls
    // that hides the least text.
    float leastHidden = -1;
    // The answer when controls block every place: centred at the margin. Offsets from the top are
    // negative because y points up.
    Vec2 best{0, top ? -request.margin : request.margin};
    // The first pass returns at once on a place that hides no text. Only if it finds none does the
    // second run, on a grid twice as coarse, to compare the text hidden at each place clear of
    // controls.
    for (bool exact : {true, false}) {
        const float step = exact ? STEP : 2 * STEP;
        for (float y = request.margin; y + size.y <= screen.y - CLEARANCE; y += step) {
            for (float dx = 0; dx <= sideways; dx += step) {
                for (float side : {dx, -dx}) {
                    const Rect r = rectAt(side, y);
                    if (!Clear(r, obstacles.controls)) continue;
                    const float hidden = HiddenArea(r, obstacles.texts);
                    if (exact && hidden <= 0) return {side, top ? -y : y};
                    // A negative leastHidden means nothing found yet. The strict comparison keeps
                    // the earlier of two equal places, the one tried nearer the edge.
                    if (!exact && (leastHidden < 0 || hidden < leastHidden)) {
                        leastHidden = hidden;
                        best = {side, top ? -y : y};
                    }
                }
            }
        }
    }
    return best;
}

std::optional<ClearSpot::Spot> ClearSpot::FindClear(const Canvas& canvas, const ClearSpotRequest& request,
                                                    std::span<const Vec2> sizes) {
    const float scale = canvas.ScaleFactor();
    const Vec2 screen = canvas.CanvasSize();
    const bool top = request.edge == ScreenEdge::Top;
    const Obstacles obstacles = Collect(CLEARANCE * scale, request.note);
    std::vector<float> heights;
    for (float y = request.margin; y <= screen.y; y += STEP) heights.push_back(y);
    // Heights nearer the edge than the margin come last, as a fallback: a margin of 40 and a
    // closestMargin of 16 give 40, 48 and so on, then 32, 24, 16. A negative closestMargin turns
    // them off.
    for (float y = request.margin - STEP; request.closestMargin >= 0 && y >= request.closestMargin; y -= STEP)
        heights.push_back(y);
    // Sizes are in order of preference: the first is tried at every height and side before the
    // next is considered. The request's own size is not used here.
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const Vec2 size = sizes[index];
        const float sideways = std::max(0.0f, (screen.x - size.x) / 2 - CLEARANCE);
        for (float y : heights) {
            // Skips rather than stops, since the smaller heights at the end of the list may still
            // fit.
            if (y + size.y > screen.y - CLEARANCE) continue;
            for (float dx = 0; dx <= sideways; dx += STEP) {
                for (float side : {dx, -dx}) {
                    const float bottom = top ? screen.y - y - size.y : y;
                    const Rect r{(screen.x / 2 + side - size.x / 2) * scale, bottom * scale, size.x * scale, size.y * scale};
                    if (Clear(r, obstacles.controls) && HiddenArea(r, obstacles.texts) <= 0)
                        return Spot{index, {side, top ? -y : y}};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine

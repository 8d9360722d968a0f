/*
 * Walks the canvas trees twice with the same rules: Planner gathers signatures and a list of
 * drawing objects, and Painter sends the drawing to a renderer. Both skip the same subtrees and
 * visit children in the same order, which lets Painter follow the plan with a single index.
 * Measure runs between them, giving planned objects the bounds by which DrawIn leaves objects out.
 * A change to the order or the skipping in one walk must be made in the other.
 */
#include "engine/ui/CanvasDrawer.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BoundsRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What an object does to its subtree: the alpha of its canvas groups and whether it clips.
struct Grouping {
    float alpha = 1;
    bool clips = false;
};

// Null when the object and its subtree draw nothing at all.
bool Drawable(const SceneObject& object) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return false;
    const RectTransform& transform = object.Transform();
    // A zero scale on either axis flattens the whole subtree to nothing.
    return transform.scale.x != 0 && transform.scale.y != 0;
}

Grouping GroupingOf(const SceneObject& object) {
    Grouping grouping;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        // Groups on one object multiply: two of 0.5 give 0.25. Disabled ones are passed over.
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) grouping.alpha *= group->alpha;
        if (dynamic_cast<RectMask*>(component.get())) grouping.clips = true;
    }
    return grouping;
}

bool CoversScreen(const RectTransform& transform, Vec2 screen) {
    constexpr float SLACK = 0.5f;  // pixels: rounding of a stretched rectangle
    float turns = transform.WorldRotation() / 90.0f;
    // Only quarter turns fill their bounding box. At 45 degrees turns is 0.5 and the test fails,
    // since the box could cover the screen while the rectangle leaves its corners bare.
    if (std::abs(turns - std::round(turns)) > 1e-4f) return false;
    Rect r = transform.WorldRect();
    return r.x <= SLACK && r.y <= SLACK && r.x + r.width >= screen.x - SLACK && r.y + r.height >= screen.y - SLACK;
}

// Whether the object itself draws: a graphic or an effect that is enabled.
bool DrawsItself(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (dynamic_cast<const Graphic*>(component.get()) || dynamic_cast<const UiEffect*>(component.get())) return true;
    }
    return false;
}

// Three passes keep effects behind and over the graphics whatever order the components were added
// in. Measure uses this same function, so measured bounds come from the very calls that draw.
void Paint(SceneObject& object, Renderer& renderer) {
    Affine2 map = Affine2::Of(object.Transform());
    for (const auto& component : object.Components())
        if (auto* effect = dynamic_cast<UiEffect*>(component.get()); effect && component->Enabled())
            effect->DrawBehind(renderer, map);
    for (const auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && component->Enabled())
            graphic->Draw(renderer, map);
    for (const auto& component : object.Components())
        if (auto* effect = dynamic_cast<UiEffect*>(component.get()); effect && component->Enabled())
            effect->DrawOver(renderer, map);
}

std::uint64_t IdOf(const SceneObject& object) {
    // The generation fills the upper 32 bits, so an index used again under a new generation gets
    // another id: index 5 of generation 2 gives 2 * 2^32 + 5.
    const HandleId id = object.Id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

// What an object is given from above: the alpha of its groups, the clip of its masks and the
// scale of its canvas.
struct Inherited {
    float alpha = 1;
    std::optional<Rect> clip;
    float canvasScale = 1;
};

class Planner {
public:
    explicit Planner(Vec2 screen) : screen(screen) {}

    // The inherited state is passed by value: what an object changes reaches its children but not
    // its siblings.
    void Visit(SceneObject& object, Inherited given) {
        if (!Drawable(object)) return;
        Grouping grouping = GroupingOf(object);
        given.alpha *= grouping.alpha;
        if (given.alpha <= 0) return;
        if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled())
            given.canvasScale = canvas->ScaleFactor();
        // Tested before the object is added, so that a restart keeps the object's own state and
        // record. A faded or clipped object may let earlier drawing show, so it never hides what
        // came before.
        if (given.alpha >= 1 && !given.clip && PaintsScreen(object)) StartAt(object);
        Add(object);
        Record(object, given);
        if (grouping.clips) {
            const Rect own = object.Transform().WorldRect();
            // Narrowed only after the object is recorded: a mask cuts its children, not itself.
            // Nested masks leave only their common part.
            given.clip = given.clip ? IntersectionOf(*given.clip, own) : own;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), given);
    }

    DrawPlan Finish() {
        plan.signature = signature.Value();
        return std::move(plan);
    }

private:
    Vec2 screen;
    DrawSignature signature;
    DrawPlan plan;

    // What lies before the object is hidden: the signature starts again from it, with what its
    // parents gave it (its place on screen and its canvas' scale) in place of their own state.
    void StartAt(const SceneObject& object) {
        signature.Reset();
        plan.firstVisible = &object;
        plan.objects.clear();
        // The object's own fields are relative to its parents, so a moved parent would go
        // unnoticed without the world corners.
        for (Vec2 corner : object.Transform().WorldCorners()) signature.Add(corner);
        if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) signature.Add(canvas->ScaleFactor());
    }

    bool PaintsScreen(const SceneObject& object) const {
        for (const auto& component : object.Components())
            if (component->Enabled() && component->PaintsOpaqueRectangle())
                return CoversScreen(object.Transform(), screen);
        return false;
    }

    void Add(const SceneObject& object) {
        const RectTransform& t = object.Transform();
        // The child count keeps the shape of the tree in the signature. Without it, a chain of
        // three objects and a parent with two children could add the same states in the same
        // order; with it they add 1, 1, 0 and 2, 0, 0.
        signature.Add(static_cast<std::uint64_t>(object.ChildCount()));
        signature.Add(t.anchorMin);
        signature.Add(t.anchorMax);
        signature.Add(t.pivot);
        signature.Add(t.anchoredPosition);
        signature.Add(t.sizeDelta);
        signature.Add(t.rotation);
        signature.Add(t.scale);
        // Only an object without a parent has its rectangle set from outside; the others follow
        // from the fields above and their parents.
        if (!object.Parent()) {
            const Rect& root = t.RootRect();
            signature.Add(Vec2{root.x, root.y});
            signature.Add(Vec2{root.width, root.height});
        }
        for (const auto& component : object.Components())
            if (component->Enabled()) component->AddDrawState(signature);
    }

    // An object that draws gets a signature of its own: everything that decides its pixels.
    void Record(SceneObject& object, const Inherited& given) {
        if (!DrawsItself(object)) return;
        const Affine2 map = Affine2::Of(object.Transform());
        const Rect local = object.Transform().LocalRect();
        // Without a mask the clip is the screen, so Measure has a rectangle to cut to in either
        // case.
        const Rect clip = given.clip ? *given.clip : Rect{0, 0, screen.x, screen.y};
        DrawSignature own;
        own.Add(map.origin);
        own.Add(map.axisX);
        own.Add(map.axisY);
        own.Add(local.Min());
        own.Add(local.Size());
        own.Add(given.alpha);
        own.Add(given.canvasScale);
        own.Add(clip.Min());
        own.Add(clip.Size());
        for (const auto& component : object.Components())
            if (component->Enabled()) component->AddDrawState(own);
        PlannedObject planned;
        planned.object = &object;
        planned.id = IdOf(object);
        planned.signature = own.Value();
        planned.clip = clip;
        // The larger axis is taken so that a blur's reach is not underestimated: scales of 2 and
        // 1.5 turn a reach of 10 units into 20 pixels.
        planned.scale = std::max(map.ScaleX(), map.ScaleY());
        plan.objects.push_back(planned);
    }
};

class Painter {
public:
    Painter(Renderer& renderer, const DrawPlan& plan, const Rect* area)
        : renderer(renderer), plan(plan), area(area), visible(plan.firstVisible == nullptr) {}

    // Hidden objects are still walked, because the first visible one may lie below them and needs
    // their alpha and clip pushed. Each push must meet its pop, so nothing may return between
    // them.
    void Visit(SceneObject& object) {
        if (!Drawable(object)) return;
        Grouping grouping = GroupingOf(object);
        if (grouping.alpha <= 0) return;
        if (&object == plan.firstVisible) visible = true;
        renderer.PushAlpha(grouping.alpha);
        // Painted after its own alpha is pushed but before its own clip, matching what the planner
        // recorded.
        if (visible && Reaches(object)) Paint(object, renderer);
        if (grouping.clips) renderer.PushClip(object.Transform().WorldRect());
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i));
        if (grouping.clips) renderer.PopClip();
        renderer.PopAlpha();
    }

private:
    Renderer& renderer;
    const DrawPlan& plan;
    const Rect* area;
    bool visible;
    std::size_t next = 0;  // the planned object that comes next in drawing order

    // Whether the object's pixels can fall in the area drawn: the planned objects come in the
    // order they are painted, so each is found by walking along the plan.
    bool Reaches(const SceneObject& object) {
        if (!area) return true;
        // An object that is not next in the plan is painted anyway, and the index stays put. A
        // plan out of step with the tree therefore costs extra drawing rather than losing objects.
        if (next >= plan.objects.size() || plan.objects[next].object != &object) return true;
        const PlannedObject& planned = plan.objects[next++];
        if (!planned.measured) return true;
        // Measured without bounds means that it lands nowhere, so it is skipped.
        return planned.bounds && planned.bounds->Overlaps(*area);
    }
};

}  // namespace

DrawPlan CanvasDrawer::Plan(Vec2 screen) {
    Planner planner(screen);
    // One planner serves all the canvases, so an opaque screen in a later canvas also drops the
    // objects of earlier ones.
    for (Canvas* canvas : Canvas::SortedRootCanvases()) planner.Visit(canvas->Object(), Inherited{});
    return planner.Finish();
}

void CanvasDrawer::DrawAll(Renderer& renderer, const DrawPlan& plan) {
    Painter painter(renderer, plan, nullptr);
    for (Canvas* canvas : Canvas::SortedRootCanvases()) painter.Visit(canvas->Object());
}

void CanvasDrawer::DrawIn(Renderer& renderer, const DrawPlan& plan, const Rect& area) {
    // The area only selects objects; one that overlaps it is painted in full, as cutting to the
    // area is not done here.
    Painter painter(renderer, plan, &area);
    for (Canvas* canvas : Canvas::SortedRootCanvases()) painter.Visit(canvas->Object());
}

void CanvasDrawer::DrawCanvas(Canvas& canvas, Renderer& renderer) {
    // The painter keeps a reference to this empty plan, so it must outlive the visit. With no
    // first visible object, painting starts at once.
    DrawPlan everything;
    Painter painter(renderer, everything, nullptr);
    painter.Visit(canvas.Object());
}

void CanvasDrawer::Measure(PlannedObject& planned, BoundsRenderer& bounds) {
    bounds.Reset();
    // The object pointer must still be live here. No clip is pushed, which is why the planned clip
    // is applied to the result below.
    Paint(*planned.object, bounds);
    planned.measured = true;
    planned.readsBackdrop = bounds.ReadsBackdrop();
    planned.bounds.reset();
    if (!bounds.Bounds()) return;
    const Rect cut = WholePixels(IntersectionOf(*bounds.Bounds(), WholePixels(planned.clip)));
    // Drawing from 120 to 150 under a clip from 0 to 100 leaves no width, so bounds stays empty
    // though the object counts as measured.
    if (cut.width > 0 && cut.height > 0) planned.bounds = cut;
}

}  // namespace engine

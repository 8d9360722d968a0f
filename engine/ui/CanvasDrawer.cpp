/*
 * Draws the root canvases in two walks over the same tree. Planner adds up the drawing state and
 * picks the object where drawing can start; Painter then repeats the walk and issues the renderer
 * calls. Both skip subtrees through Drawable and GroupingOf and visit children in the same order.
 * They have to agree, because Painter draws nothing until it meets the object the plan names.
 * DrawCanvas needs no plan and paints from its first object.
 */
#include "engine/ui/CanvasDrawer.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffect.h"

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
    return transform.scale.x != 0 && transform.scale.y != 0;
}

// Groups on one object multiply, so alphas of 0.5 and 0.5 give 0.25. Disabled components have no
// effect.
Grouping GroupingOf(const SceneObject& object) {
    Grouping grouping;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) grouping.alpha *= group->alpha;
        if (dynamic_cast<RectMask*>(component.get())) grouping.clips = true;
    }
    return grouping;
}

bool CoversScreen(const RectTransform& transform, Vec2 screen) {
    constexpr float SLACK = 0.5f;  // pixels: rounding of a stretched rectangle
    float turns = transform.WorldRotation() / 90.0f;
    // Only quarter turns pass: 90 degrees is 1 turn, while 45 is 0.5 and fails. The bounding box
    // of a tilted rectangle can span the screen while its own corners leave parts bare.
    if (std::abs(turns - std::round(turns)) > 1e-4f) return false;
    Rect r = transform.WorldRect();
    return r.x <= SLACK && r.y <= SLACK && r.x + r.width >= screen.x - SLACK && r.y + r.height >= screen.y - SLACK;
}

class Planner {
public:
    explicit Planner(Vec2 screen) : screen(screen) {}

    // Alpha and clipping are passed down by value, so what one subtree adds never reaches its
    // siblings.
    void Visit(const SceneObject& object, float alpha, bool clipped) {
        if (!Drawable(object)) return;
        Grouping grouping = GroupingOf(object);
        alpha *= grouping.alpha;
        if (alpha <= 0) return;
        // A panel hides what came before only at full alpha and outside any clipping ancestor.
        // StartAt must run before Add: it resets the signature, and the object's own state belongs
        // in the new one.
        if (alpha >= 1 && !clipped && PaintsScreen(object)) StartAt(object);
        Add(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Visit(*object.Child(i), alpha, clipped || grouping.clips);
    }

    DrawPlan Finish() {
        plan.signature = signature.Value();
        return plan;
    }

private:
    Vec2 screen;
    DrawSignature signature;
    DrawPlan plan;

    // What lies before the object is hidden: the signature starts again from it, with what its
    // parents gave it (its place on screen and its canvas' scale) in place of their own state.
    void StartAt(const SceneObject& object) {
        signature.Reset();
        // A later covering object replaces this one, so the plan ends with the last in drawing
        // order.
        plan.firstVisible = &object;
        for (Vec2 corner : object.Transform().WorldCorners()) signature.Add(corner);
        if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) signature.Add(canvas->ScaleFactor());
    }

    // One enabled opaque component is enough to decide, as all components share the object's
    // transform.
    bool PaintsScreen(const SceneObject& object) const {
        for (const auto& component : object.Components())
            if (component->Enabled() && component->PaintsOpaqueRectangle())
                return CoversScreen(object.Transform(), screen);
        return false;
    }

    void Add(const SceneObject& object) {
        const RectTransform& t = object.Transform();
        // The count includes children that draw nothing, so adding or removing one changes the
        // signature too.
        signature.Add(static_cast<std::uint64_t>(object.ChildCount()));
        signature.Add(t.anchorMin);
        signature.Add(t.anchorMax);
        signature.Add(t.pivot);
        signature.Add(t.anchoredPosition);
        signature.Add(t.sizeDelta);
        signature.Add(t.rotation);
        signature.Add(t.scale);
        // Only an object without a parent brings its own root rectangle; the others are placed by
        // transforms already added on the way down.
        if (!object.Parent()) {
            const Rect& root = t.RootRect();
            signature.Add(Vec2{root.x, root.y});
            signature.Add(Vec2{root.width, root.height});
        }
        for (const auto& component : object.Components())
            if (component->Enabled()) component->AddDrawState(signature);
    }
};

// Starts out visible when there is no first object to wait for. Otherwise the flag turns on once
// and stays on for everything visited later.
class Painter {
public:
    Painter(Renderer& renderer, const SceneObject* firstVisible)
        : renderer(renderer), firstVisible(firstVisible), visible(firstVisible == nullptr) {}

    void Visit(SceneObject& object) {
        if (!Drawable(object)) return;
        Grouping grouping = GroupingOf(object);
        if (grouping.alpha <= 0) return;
        if (&object == firstVisible) visible = true;
        // Alpha and clip are pushed even while nothing is painted, so that the first visible
        // object is reached with its ancestors' state in place. The early returns come before any
        // push, which keeps pushes and pops paired.
        renderer.PushAlpha(grouping.alpha);
        if (visible) Paint(object);
        // Pushed after Paint, so the mask cuts the children but not the object's own graphics.
        if (grouping.clips) renderer.PushClip(object.Transform().WorldRect());
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i));
        if (grouping.clips) renderer.PopClip();
        renderer.PopAlpha();
    }

private:
    Renderer& renderer;
    const SceneObject* firstVisible;
    bool visible;

    // Three passes keep effects behind and over the graphics wherever they stand in the component
    // list; within a pass, list order decides.
    void Paint(SceneObject& object) {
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
};

}  // namespace

DrawPlan CanvasDrawer::Plan(Vec2 screen) {
    // One planner serves all canvases, so a covering panel on a higher canvas also discards the
    // state of those below.
    Planner planner(screen);
    for (Canvas* canvas : Canvas::SortedRootCanvases()) planner.Visit(canvas->Object(), 1, false);
    return planner.Finish();
}

void CanvasDrawer::DrawAll(Renderer& renderer, const DrawPlan& plan) {
    // Shared by all canvases, because the visible flag has to carry over from one to the next.
    Painter painter(renderer, plan.firstVisible);
    for (Canvas* canvas : Canvas::SortedRootCanvases()) painter.Visit(canvas->Object());
}

void CanvasDrawer::DrawCanvas(Canvas& canvas, Renderer& renderer) {
    Painter painter(renderer, nullptr);
    painter.Visit(canvas.Object());
}

}  // namespace engine

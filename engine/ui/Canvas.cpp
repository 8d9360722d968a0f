/*
 * Keeps a per-engine list of enabled canvases and works out each one's scale and size from the
 * screen. OnEnable and OnDisable maintain the list that SortedRootCanvases filters and orders for
 * drawing. ApplyScreenSize runs on creation and on enabling as well as from the display, so a
 * canvas has a layout before its first frame.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The enabled canvases of one engine, and the count that orders those of one sorting order.
struct CanvasList {
    std::vector<Ref<Canvas>> canvases;
    std::uint64_t nextSerial = 1;
};

CanvasList& Registered() { return Engine::Current().Parts().Get<CanvasList>(); }

}  // namespace

bool Canvas::IsRootCanvas() const {
    // The search begins at the parent, so the canvas on this very object does not count as one
    // above it.
    SceneObject* parent = Object().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::ApplyScreenSize(Vec2 screen) {
    // The logarithms below need positive sizes; a screen of no size leaves the last layout
    // standing.
    if (screen.x <= 0 || screen.y <= 0) return;
    float factor = 1;
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        // Blending logarithms treats doubling and halving alike. A 2560x720 screen on a 1280x720
        // reference gives logarithms 1 and 0; at 0.5 the factor is 2^0.5, about 1.41, and the
        // canvas about 1810x509 units.
        factor = std::exp2(logWidth + (logHeight - logWidth) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
    }
    Vec2 size = screen / factor;
    // Compared before the fields are overwritten; a zero appliedScreen marks the first layout.
    bool changed = appliedScreen != Vec2{0, 0} && (size != canvasSize || factor != scaleFactor);
    scaleFactor = factor;
    canvasSize = size;
    appliedScreen = screen;
    // A nested canvas takes the factor and size too, but its transform stays as its parents lay it
    // out.
    if (IsRootCanvas()) {
        RectTransform& root = Object().Transform();
        if (!Object().Parent()) root.SetRootRect({0, 0, screen.x, screen.y});
        root.anchorMin = {0, 0};
        root.anchorMax = {0, 0};
        root.pivot = {0, 0};
        root.anchoredPosition = {0, 0};
        root.sizeDelta = size;
        root.rotation = 0;
        root.scale = {factor, factor};
    }
    // Raised last, so that listeners find the new size, factor and root transform in place.
    if (changed) sizeChanged.Raise(size);
}

void Canvas::AddDrawState(DrawSignature& signature) const {
    // The size is left out: for a root canvas it is the root's sizeDelta, which the planner adds
    // with the transform.
    signature.Add(sortingOrder);
    signature.Add(scaleFactor);
}

std::vector<Canvas*> Canvas::SortedRootCanvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : Registered().canvases)
        if (Canvas* canvas = ref.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            out.push_back(canvas);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial < b->enableSerial;
    });
    return out;
}

void Canvas::OnCreate() {
    if (Engine* engine = Engine::CurrentOrNull()) ApplyScreenSize(engine->App().ScreenSize());
}

void Canvas::OnEnable() {
    CanvasList& registered = Registered();
    // A new serial on each enabling puts a re-enabled canvas above its equals in sorting order.
    enableSerial = registered.nextSerial++;
    auto& list = registered.canvases;
    std::erase_if(list, [](const Ref<Canvas>& ref) { return ref.IsEmpty(); });
    list.push_back(Ref<Canvas>(this));
    if (Engine* engine = Engine::CurrentOrNull()) ApplyScreenSize(engine->App().ScreenSize());
}

void Canvas::OnDisable() {
    std::erase_if(Registered().canvases, [this](const Ref<Canvas>& ref) { return ref.IsEmpty() || ref.Get() == this; });
}

void Canvas::DescribeFields(nlohmann::json& fields) const {
    fields["sortingOrder"] = sortingOrder;
    fields["scaleFactor"] = scaleFactor;
    fields["size"] = {canvasSize.x, canvasSize.y};
}

}  // namespace engine

#include "engine/ui/CanvasDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffect.h"

namespace engine {

void CanvasDrawer::DrawAll(Renderer& renderer) {
    for (Canvas* canvas : Canvas::SortedRootCanvases()) DrawCanvas(*canvas, renderer);
}

void CanvasDrawer::DrawCanvas(Canvas& canvas, Renderer& renderer) { DrawObject(canvas.Object(), renderer); }

void CanvasDrawer::DrawObject(SceneObject& object, Renderer& renderer) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    const RectTransform& transform = object.Transform();
    if (transform.scale.x == 0 || transform.scale.y == 0) return;
    float groupAlpha = 1;
    bool clips = false;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) groupAlpha *= group->alpha;
        if (dynamic_cast<RectMask*>(component.get())) clips = true;
    }
    if (groupAlpha <= 0) return;
    renderer.PushAlpha(groupAlpha);
    Affine2 map = Affine2::Of(transform);
    for (const auto& component : object.Components())
        if (auto* effect = dynamic_cast<UiEffect*>(component.get()); effect && component->Enabled())
            effect->DrawBehind(renderer, map);
    for (const auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && component->Enabled())
            graphic->Draw(renderer, map);
    for (const auto& component : object.Components())
        if (auto* effect = dynamic_cast<UiEffect*>(component.get()); effect && component->Enabled())
            effect->DrawOver(renderer, map);
    if (clips) renderer.PushClip(transform.WorldRect());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i), renderer);
    if (clips) renderer.PopClip();
    renderer.PopAlpha();
}

}  // namespace engine

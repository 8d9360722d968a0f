/*
 * Listens to a parent canvas while enabled and turns each size change into a landscape or portrait
 * event.
 */
#include "framework/kit/CanvasResizeListener.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace framework {

void CanvasResizeListener::OnEnable() {
    engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        engine::Log::Warning("CanvasResizeListener on " + Object().Name() + " has no canvas to listen to.");
        // Without a canvas there are no later updates, but the first frame still raises one event.
        return;
    }
    engine::Ref<CanvasResizeListener> self(this);
    // The reported canvas size is ignored, because LayoutCheck judges the engine's screen size.
    canvasResized = canvas->sizeChanged.Connect([self](engine::Vec2) {
        if (CanvasResizeListener* listener = self.Get()) listener->LayoutCheck();
    });
}

void CanvasResizeListener::OnDisable() { canvasResized.Disconnect(); }

void CanvasResizeListener::LayoutCheck() {
    const bool landscape = IsLandscape(GetEngine().App().ScreenSize());
    (landscape ? OnScreenSizeChangeLandscape : OnScreenSizeChangePortrait).Raise();
    engine::Log::Info(landscape ? "Screen: Landscape" : "Screen: Portrait");
}

}  // namespace framework

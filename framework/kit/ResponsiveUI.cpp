/*
 * Applies one of two anchor boxes, first from a task started on enabling and then from the
 * orientation events, and lends its static helpers to CorvelCanvas.
 */
#include "framework/kit/ResponsiveUI.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace framework {

void ResponsiveUI::OnCreate() { myRect = &Object().Transform(); }

void ResponsiveUI::OnEnable() {
    StartTask(EnableWait());
    engine::Ref<ResponsiveUI> self(this);
    orientation.Subscribe(
        [self] {
            if (ResponsiveUI* me = self.Get()) me->LandscapeLayout();
        },
        [self] {
            if (ResponsiveUI* me = self.Get()) me->PortraitLayout();
        });
}

engine::FrameTask ResponsiveUI::EnableWait() {
    co_await engine::EndOfFrame{};
    if (IsLandscapeNow()) {
        LandscapeLayout();
    } else {
        PortraitLayout();
    }
}

void ResponsiveUI::Apply(engine::RectTransform& rect, AnchorBox box) {
    // The box stores a range per axis, while the anchors are corners: x (0.04, 0.12) with y (0.82,
    // 0.98) becomes (0.04, 0.82) and (0.12, 0.98).
    rect.SetAnchors({box.x.x, box.y.x}, {box.x.y, box.y.y});
}

bool ResponsiveUI::IsLandscapeNow() {
    return CanvasResizeListener::IsLandscape(engine::Engine::Current().App().ScreenSize());
}

}  // namespace framework

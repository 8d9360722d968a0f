// Tells every screen whether the display is now landscape or portrait: on its first frame and on
// every size change of its canvas it raises one of two static events. The display is landscape
// when its height is less than its width; a square display is portrait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"

namespace framework {

class CanvasResizeListener : public engine::Component {
public:
    static inline engine::Event<> OnScreenSizeChangeLandscape;
    static inline engine::Event<> OnScreenSizeChangePortrait;

    static bool IsLandscape(engine::Vec2 size) { return size.y < size.x; }

    void LayoutCheck();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override { LayoutCheck(); }

private:
    engine::Event<engine::Vec2>::Connection canvasResized;
};

}  // namespace framework

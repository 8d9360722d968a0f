// A panel that re-anchors itself for the orientation: one anchor box for landscape and one for
// portrait, as (minimum, maximum) fractions of the parent on each axis. It applies the box of the
// current orientation at the end of the frame in which it is enabled, and again on every turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "framework/kit/OrientationSubscription.h"

namespace engine {
class RectTransform;
}

namespace framework {

struct AnchorBox {
    engine::Vec2 x{0, 1};  // (minimum x, maximum x)
    engine::Vec2 y{0, 1};  // (minimum y, maximum y)
};

class ResponsiveUI : public engine::Component {
public:
    engine::RectTransform* myRect = nullptr;
    engine::Vec2 myLandscapeX{0, 1}, myLandscapeY{0, 1};
    engine::Vec2 myPortraitX{0, 1}, myPortraitY{0, 1};

    void LandscapeLayout() { Apply(*myRect, {myLandscapeX, myLandscapeY}); }
    void PortraitLayout() { Apply(*myRect, {myPortraitX, myPortraitY}); }
    // Sets the rectangle's anchors to the box.
    static void Apply(engine::RectTransform& rect, AnchorBox box);
    // The current orientation of the screen: a square screen is portrait.
    static bool IsLandscapeNow();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { orientation.Unsubscribe(); }

private:
    OrientationSubscription orientation;

    engine::FrameTask EnableWait();
};

}  // namespace framework

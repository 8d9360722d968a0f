// A component's pair of subscriptions to the two orientation events of CanvasResizeListener,
// ended when the component is disabled or goes away.
#pragma once

#include "engine/core/Event.h"
#include "framework/kit/CanvasResizeListener.h"

#include <functional>

namespace framework {

class OrientationSubscription {
public:
    void Subscribe(std::function<void()> onLandscape, std::function<void()> onPortrait) {
        landscape = CanvasResizeListener::OnScreenSizeChangeLandscape.Connect(std::move(onLandscape));
        portrait = CanvasResizeListener::OnScreenSizeChangePortrait.Connect(std::move(onPortrait));
    }
    void Unsubscribe() {
        landscape.Disconnect();
        portrait.Disconnect();
    }

private:
    engine::Event<>::Connection landscape, portrait;
};

}  // namespace framework

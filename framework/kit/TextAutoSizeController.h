// Keeps a group of labels at one font size: the size that the widest of them takes when it sizes
// itself to its box. It resizes at the end of the frame in which it is enabled, once more a frame
// later (when the layout has settled), and on every turn of the screen.
#pragma once

#include "engine/core/Component.h"
#include "framework/kit/OrientationSubscription.h"

#include <vector>

namespace engine {
class Text;
}

namespace framework {

class TextAutoSizeController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> TextObjects;

    void Resize();
    engine::FrameTask ResizeCoroutine();
    void StartResizeCoroutine();

protected:
    void OnEnable() override;
    void OnDisable() override { orientation.Unsubscribe(); }

private:
    OrientationSubscription orientation;
};

}  // namespace framework

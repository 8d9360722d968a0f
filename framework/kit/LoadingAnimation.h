// A spinning loading picture: every call of LoadingRotation turns it by rotationSpeed degrees
// about the screen normal. With spinEveryFrame on (the default) it calls it once per frame itself.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace framework {

class LoadingAnimation : public engine::Component {
public:
    engine::RectTransform* rect = nullptr;
    engine::Ref<engine::Image> img;
    float rotationSpeed = -6;  // degrees per call: clockwise
    bool spinEveryFrame = true;

    void LoadingRotation();

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace framework

// A button that slides a class-code input in from the left and out again while the button turns
// by a quarter. Both motions step per frame, not per second: the turn by rotationSpeed degrees,
// the slide by five times that many units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace engine {
class RectTransform;
}

namespace framework {

class ActivateClassCode : public engine::Component {
public:
    bool isAnimating = false;
    bool isOpen = false;
    std::int32_t rotateVal = 0;
    float rotEndpoint = 270;
    float moveValue = 0;
    bool isClockwise = true;
    float rotationSpeed = 2;
    float rotateDegree = 90;
    engine::Ref<engine::SceneObject> codeInput;
    engine::Ref<engine::SceneObject> mainIcon;
    engine::Ref<engine::SceneObject> cancelIcon;

    void ToggleClassCode();
    void TurnOnActivatedDisplay() {}

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Event<>::Connection clicked;

    engine::RectTransform* CodeRect() const;
};

}  // namespace framework

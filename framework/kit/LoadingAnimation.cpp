#include "framework/kit/LoadingAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace framework {

void LoadingAnimation::OnCreate() {
    img = Object().GetComponent<engine::Image>();
    rect = &Object().Transform();
}

void LoadingAnimation::OnFrame() {
    if (!spinEveryFrame) return;
    LoadingRotation();
    GetEngine().Demand().NextFrame();
}

void LoadingAnimation::LoadingRotation() {
    if (!rect) return;
    // Kept within one turn, so that a long wait does not lose precision in the angle.
    rect->rotation = std::fmod(rect->rotation + rotationSpeed, 360.0f);
}

}  // namespace framework

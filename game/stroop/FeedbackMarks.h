// The two feedback marks of the Stroop trials, drawn in code: a tick for a right answer and a
// cross for a wrong one. Each is a white stroke inside a dark rim, so the answer's tint colours
// the stroke while the rim keeps the shape legible on a light screen, also without colour vision.
#pragma once

#include "engine/render/Sprite.h"

#include <memory>

namespace game {

class FeedbackMarks {
public:
    static constexpr int SIZE = 128;  // pixels a side

    // A new picture on each call (a scene makes its two once).
    static std::shared_ptr<engine::Sprite> Tick();
    static std::shared_ptr<engine::Sprite> Cross();
};

}  // namespace game

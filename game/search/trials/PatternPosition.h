// Moves a spawned search symbol to a free random place on its first physics step. Its box
// collider is `spacing` larger than its picture while the free-place query uses the picture's own
// size, which keeps a gap of at least spacing/2 between pictures. Up to 40 places are drawn; the
// band of 75 units at the bottom of the area stays free for the answer buttons.
//
// A symbol is never seen before it is placed: it stays invisible until then, and a frame without
// a physics step (about one in six at 60 frames a second) places it in its every-frame step,
// before the frame is drawn, so that a trial's symbols appear in the frame it is spawned.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class PatternPosition : public engine::Component {
public:
    static constexpr int MAX_DRAWS = 40;
    static constexpr float BOTTOM_BAND = 75.0f;

    bool positionSet = false;
    float spacing = 10.0f;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override { Place(); }
    void OnFrame() override { Place(); }

private:
    engine::SceneObject* parent = nullptr;  // the canvas' root object
    engine::Vec2 spawnPosition;
    engine::Ref<engine::CanvasGroup> hidden;  // alpha 0 until the symbol is placed

    bool OverlapsAnotherAtCurrentPlace(bool firstOnly) const;
    void Place();
    void Search();
};

}  // namespace game

// Moves a spawned search symbol to a free random place on its first physics step. Its box
// collider is `spacing` larger than its picture while the free-place query uses the picture's own
// size, which keeps a gap of at least spacing/2 between pictures. Up to 40 places are drawn; the
// band of 75 units at the bottom of the area stays free for the answer buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace game {

class PatternPosition : public engine::Component {
public:
    static constexpr int MAX_DRAWS = 40;
    static constexpr float BOTTOM_BAND = 75.0f;

    bool positionSet = false;
    float spacing = 10.0f;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    engine::SceneObject* parent = nullptr;  // the canvas' root object
    engine::Vec2 spawnPosition;

    bool OverlapsAnotherAtCurrentPlace(bool firstOnly) const;
    void Search();
};

}  // namespace game

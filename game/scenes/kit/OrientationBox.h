// Gives an object one box of its parent in landscape and another in portrait, so that a screen
// can put two columns side by side on a wide screen and stack them on a tall one. The choice is
// made from the root canvas's size, on enable and whenever that size changes.
#pragma once

#include "engine/core/Component.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

class OrientationBox : public engine::Component {
public:
    Box landscape;
    Box portrait;
    float inset = 0;

    bool IsPortrait() const { return portraitShown; }
    // Applies the box for a screen of this size in canvas units.
    void Apply(engine::Vec2 canvasSize);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Vec2 lastSize{-1, -1};
    bool portraitShown = false;
};

// The box of the parent that the object takes in each orientation.
OrientationBox& Orient(engine::SceneObject& object, Box landscape, Box portrait, float inset = 0);

}  // namespace game::scenes

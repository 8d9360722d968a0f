// Keeps a floating note (anchored at the top or bottom centre of its canvas) where it hides no
// button and, where it can, no text: it moves from its preferred place to the nearest clear spot
// while it is shown, as the screen under it changes. Its object also carries a FloatingNote.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ClearSpot.h"

namespace game::scenes {

class KeepClear : public engine::Component {
public:
    engine::ScreenEdge edge = engine::ScreenEdge::Top;
    float margin = 16;

protected:
    void OnEnable() override { Place(); }
    void OnFrame() override { Place(); }

private:
    void Place();
};

}  // namespace game::scenes

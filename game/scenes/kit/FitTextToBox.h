// Keeps a text's font size the largest (up to its own size) at which the text fits its box,
// worked out again whenever the box changes size (a rotation, a resize). The text's own automatic
// size would also shrink for a line that its wrapping lets run a hair past the box; this one
// allows that hair, so texts do not drop to their smallest size for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace game::scenes {

class FitTextToBox : public engine::Component {
public:
    static constexpr float WIDTH_SLACK = 0.04f;  // of the box width

    float minSize = 16;
    float maxSize = 0;  // the text's size when it is added

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnFrame() override;

private:
    engine::Vec2 fittedFor{-1, -1};
};

}  // namespace game::scenes

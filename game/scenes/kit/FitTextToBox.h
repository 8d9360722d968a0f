// Keeps a text's font size the largest (up to its own size) at which the text fits its box,
// worked out again whenever the box changes size (a rotation, a resize) or the text changes (a
// result line filled in after the screen was built).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

#include <string>

namespace game::scenes {

class FitTextToBox : public engine::Component {
public:
    float minSize = 16;
    float maxSize = 0;  // the text's size when it is added

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnFrame() override;

private:
    engine::Vec2 fittedFor{-1, -1};
    std::string fittedText;
};

}  // namespace game::scenes

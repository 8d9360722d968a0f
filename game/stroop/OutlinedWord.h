// The stimulus word's text widget: the word in its ink inside a thin dark rim. No one background
// lets all six inks read (the green is nearly white, the black nearly black), so the rim carries
// the letter shapes on the light trial screen whatever the ink, while the letters keep their ink.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace game {

class OutlinedWord : public engine::Text {
public:
    static constexpr engine::Color RIM_COLOUR{0.13f, 0.15f, 0.16f, 1};

    float rimWidth = 4;  // canvas units

    void Draw(engine::Renderer& renderer, const engine::Affine2& map) override;
};

}  // namespace game

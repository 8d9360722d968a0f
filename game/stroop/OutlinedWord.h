// The stimulus word's text widget: the word in its ink inside a thin dark rim. No one background
// lets all six inks read (the green is nearly white, the black nearly black), so the rim carries
// the letter shapes on the light trial screen whatever the ink, while the letters keep their ink.
// The rim is the text's own outline: rasterised once with the word, it fades with the word.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace game {

class OutlinedWord : public engine::Text {
public:
    static constexpr engine::Color RIM_COLOUR{0.13f, 0.15f, 0.16f, 1};
    static constexpr float RIM_WIDTH = 3;  // canvas units

    OutlinedWord() {
        outlineWidth = RIM_WIDTH;
        outlineColor = RIM_COLOUR;
    }
};

}  // namespace game

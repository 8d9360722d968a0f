#include "game/stroop/OutlinedWord.h"

#include <cmath>

namespace game {

void OutlinedWord::Draw(engine::Renderer& renderer, const engine::Affine2& map) {
    const engine::Color ink = color;
    // The rim fades with the word: the eight copies overlap, so each takes the alpha that adds up
    // to the word's own.
    color = RIM_COLOUR.WithAlpha(ink.a >= 1 ? 1 : 1 - std::pow(1 - ink.a, 1.0f / 8));
    const float d = rimWidth;
    const float diagonal = d * 0.7071f;
    const engine::Vec2 offsets[] = {{d, 0},         {-d, 0},        {0, d},          {0, -d},
                                    {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
    for (const engine::Vec2 offset : offsets) {
        engine::Affine2 shifted = map;
        shifted.origin = map.Apply(offset);
        Text::Draw(renderer, shifted);
    }
    color = ink;
    Text::Draw(renderer, map);
}

}  // namespace game

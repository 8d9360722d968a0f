#include "game/stroop/OutlinedWord.h"

#include <cmath>

namespace game {

void OutlinedWord::Draw(engine::Renderer& renderer, const engine::Affine2& map) {
    const engine::Color ink = color;
    // The rim fades with the word: the copies overlap, so each takes the alpha that adds up to the
    // word's own.
    const float copies = 4;
    color = RIM_COLOUR.WithAlpha(ink.a >= 1 ? 1 : 1 - std::pow(1 - ink.a, 1.0f / copies));
    // Four diagonal copies close a rim around bold letters at a third of the cost of eight: each
    // copy is a full blend of the word's picture.
    const float d = rimWidth * 0.7071f;
    for (const engine::Vec2 offset : {engine::Vec2{d, d}, engine::Vec2{-d, d}, engine::Vec2{d, -d}, engine::Vec2{-d, -d}}) {
        engine::Affine2 shifted = map;
        shifted.origin = map.Apply(offset);
        Text::Draw(renderer, shifted);
    }
    color = ink;
    Text::Draw(renderer, map);
}

}  // namespace game

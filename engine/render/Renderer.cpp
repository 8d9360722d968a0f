/*
 * Keeps the clip and alpha stacks that drawing relies on, and builds rounded outlines. Beginning a
 * frame resets both stacks and sets the clip before clearing; a partial frame also stores its
 * area, which then lies beneath every pushed clip. Each push combines the new value with the one
 * below, so a pop only has to go back to the previous entry.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments) {
    // Limited to half the shorter side so that opposite corners cannot overlap: a 40 by 10
    // rectangle takes at most 5.
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    if (segments <= 0) return {rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    std::vector<Vec2> points;
    const Vec2 centres[4] = {{rect.x + rect.width - radius, rect.y + radius},
                             {rect.x + rect.width - radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + radius}};
    points.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Corners start at the bottom right, facing down (y up); with 2 segments the next corner,
        // the top right, gets points at 0, 45 and 90 degrees.
        float start = -std::numbers::pi_v<float> / 2 + corner * std::numbers::pi_v<float> / 2;
        for (int i = 0; i <= segments; ++i) {
            float angle = start + (std::numbers::pi_v<float> / 2) * i / segments;
            points.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return points;
}

void Renderer::BeginFrame(Color background) {
    clips.clear();
    frameArea.reset();
    alphas.assign(1, 1.0f);
    ApplyClip(nullptr);
    Clear(background);
}

void Renderer::BeginFrameIn(Color background, const Rect& area) {
    clips.clear();
    frameArea = area;
    alphas.assign(1, 1.0f);
    ApplyClip(&*frameArea);
    ClearArea(area, background);
}

const Rect* Renderer::InnermostClip() const {
    if (!clips.empty()) return &clips.back();
    return frameArea ? &*frameArea : nullptr;
}

void Renderer::PushClip(const Rect& screen) {
    Rect clip = screen;
    if (const Rect* outer = InnermostClip()) {
        float x0 = std::max(clip.x, outer->x), y0 = std::max(clip.y, outer->y);
        float x1 = std::min(clip.x + clip.width, outer->x + outer->width);
        float y1 = std::min(clip.y + clip.height, outer->y + outer->height);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(clip);
    ApplyClip(&clips.back());
}

void Renderer::PopClip() {
    if (!clips.empty()) clips.pop_back();
    // Falls back to the enclosing clip, then the partial frame's area, then no clip.
    ApplyClip(InnermostClip());
}

void Renderer::PushAlpha(float alpha) { alphas.push_back(alphas.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void Renderer::PopAlpha() {
    // The bottom entry stays, because Faded and PushAlpha read the last element.
    if (alphas.size() > 1) alphas.pop_back();
}

}  // namespace engine

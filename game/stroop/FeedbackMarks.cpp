/*
 * Computes each mark from distances: the strokes are line segments in unit coordinates, and a
 * pixel takes its shade and opacity from how far its centre lies from the nearest one. Tick and
 * Cross differ only in the segments they hand to Draw. Nothing is cached, so each call works
 * through all 128 by 128 pixels again.
 */
#include "game/stroop/FeedbackMarks.h"

#include "engine/core/Vec2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

struct Segment {
    engine::Vec2 from, to;
};

// In fractions of the picture, y down.
constexpr float STROKE = 0.085f;  // half the stroke's width
constexpr float RIM = 0.04f;
constexpr float RIM_SHADE = 0.16f;

// Projects p onto the segment's line and clamps to its ends, which gives the strokes round caps.
// The two ends must differ, since length2 is a divisor.
float DistanceTo(const Segment& s, engine::Vec2 p) {
    const engine::Vec2 d{s.to.x - s.from.x, s.to.y - s.from.y};
    const float length2 = d.x * d.x + d.y * d.y;
    float t = ((p.x - s.from.x) * d.x + (p.y - s.from.y) * d.y) / length2;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p.x - (s.from.x + t * d.x);
    const float dy = p.y - (s.from.y + t * d.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Coverage of an edge at distance d from the centre line, smoothed over one pixel.
float Coverage(float distance, float radius) {
    const float pixel = 1.0f / FeedbackMarks::SIZE;
    return std::clamp((radius - distance) / pixel + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<engine::Sprite> Draw(const std::vector<Segment>& strokes) {
    constexpr int size = FeedbackMarks::SIZE;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const engine::Vec2 p{(static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size};
            // Larger than any distance inside the unit square (about 1.41), so the first segment
            // replaces it.
            float distance = 2;
            for (const Segment& s : strokes) distance = std::min(distance, DistanceTo(s, p));
            const float inner = Coverage(distance, STROKE);
            const float outer = Coverage(distance, STROKE + RIM);
            // On the centre line inner is 1 and the shade is 1 (byte 255); past the stroke inner
            // is 0, which leaves 0.16 (byte 41), and outer fades the rim out.
            const float shade = RIM_SHADE + (1 - RIM_SHADE) * inner;
            unsigned char* pixel = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(v * 255)); };
            pixel[0] = pixel[1] = pixel[2] = byte(shade);
            pixel[3] = byte(outer);
        }
    }
    return engine::Sprite::FromPixels(size, size, rgba.data());
}

}  // namespace

std::shared_ptr<engine::Sprite> FeedbackMarks::Tick() {
    return Draw({{{0.16f, 0.54f}, {0.40f, 0.78f}}, {{0.40f, 0.78f}, {0.85f, 0.24f}}});
}

std::shared_ptr<engine::Sprite> FeedbackMarks::Cross() {
    return Draw({{{0.22f, 0.22f}, {0.78f, 0.78f}}, {{0.78f, 0.22f}, {0.22f, 0.78f}}});
}

}  // namespace game

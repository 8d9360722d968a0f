#include "engine/core/RandomSource.h"

namespace engine {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
    return draw(generator);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Drawing 2^24 + 1 evenly spaced points makes both ends reachable, as the float draw promises.
    constexpr std::uint32_t STEPS = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> draw(0, STEPS);
    float t = static_cast<float>(draw(generator)) / static_cast<float>(STEPS);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine

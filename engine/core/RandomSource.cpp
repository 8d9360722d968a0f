#include "engine/core/RandomSource.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

std::uint64_t RandomSource::Below(std::uint64_t bound) {
    // Outputs past the last whole multiple of bound are drawn again, so that no value is favoured.
    constexpr std::uint64_t MOST = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = MOST - MOST % bound;
    std::uint64_t drawn = generator();
    while (drawn >= limit) drawn = generator();
    return drawn % bound;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Drawing 2^24 + 1 evenly spaced points makes both ends reachable, as the float draw promises.
    constexpr std::uint32_t STEPS = 1u << 24;
    float t = static_cast<float>(Below(STEPS + 1)) / static_cast<float>(STEPS);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

double RandomSource::Normal(double mean, double spread) {
    // Box and Muller's transform of two uniform draws of 53 bits, the first one never 0.
    constexpr std::uint64_t BITS = 1ull << 53;
    const double u1 = static_cast<double>(Below(BITS) + 1) / static_cast<double>(BITS);
    const double u2 = static_cast<double>(Below(BITS)) / static_cast<double>(BITS);
    return mean + spread * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

}  // namespace engine

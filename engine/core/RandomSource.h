// The engine's seedable random source. Integer draws include the lower bound and exclude the upper;
// float draws include both ends.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : generator(seed) {}
    void Seed(std::uint64_t seed) { generator.seed(seed); }

    // A value in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A value in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A value in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 generator;
};

}  // namespace engine

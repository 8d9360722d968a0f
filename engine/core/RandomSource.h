// The engine's seedable random source. Integer draws include the lower bound and exclude the upper;
// float draws include both ends. A seed gives the same draws on every build: the numbers come from
// the generator's raw output by our own arithmetic, since the standard's distributions are each
// standard library's own algorithm (the desktop's libstdc++ and the browser build's libc++ draw
// different numbers from the same generator).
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
    // A draw from the normal distribution with this mean and standard deviation.
    double Normal(double mean, double spread);

private:
    std::mt19937_64 generator;

    // A value in [0, bound), every one as likely; bound > 0.
    std::uint64_t Below(std::uint64_t bound);
};

}  // namespace engine

// A 64-bit fingerprint of everything that goes into one drawn picture. Each drawing component adds
// the inputs of its drawing; two frames with the same signature draw the same pixels, so the second
// need not be drawn at all. The mix spreads every bit of every word, so a change of one float in a
// thousand objects changes the value.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

class DrawSignature {
public:
    void Add(std::uint64_t word) {
        value ^= word * 0x9E3779B97F4A7C15ull;
        value = std::rotl(value, 31) * 0xBF58476D1CE4E5B9ull;
    }
    void Add(float number) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(number))); }
    void Add(bool flag) { Add(static_cast<std::uint64_t>(flag ? 0x5bd1e995u : 0x1b873593u)); }
    void Add(int number) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(number))); }
    void Add(Vec2 v) { Add((static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v.x)) << 32) | std::bit_cast<std::uint32_t>(v.y)); }
    void Add(const Color& c) {
        Add(Vec2{c.r, c.g});
        Add(Vec2{c.b, c.a});
    }
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            Add(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, text.data() + i, text.size() - i);
        Add(tail);
    }

    std::uint64_t Value() const { return value; }
    void Reset() { value = SEED; }

private:
    static constexpr std::uint64_t SEED = 0x243F6A8885A308D3ull;
    std::uint64_t value = SEED;
};

}  // namespace engine

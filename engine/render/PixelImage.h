// A picture as plain pixels: ARGB in one 32-bit word each (alpha in the top byte, not
// premultiplied), row-major, top row first. Sprites hold one, screenshots are one, and every
// platform reads and writes PNG files as one.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

}  // namespace engine

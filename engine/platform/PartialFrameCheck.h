// The check that drawing only what changed is exact: a frame drawn in part is compared, pixel for
// pixel, with the same picture drawn whole. A frame that differs is logged with where it differs
// and what was drawn, counted, and (with a folder) both pictures are saved as PNG.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/PixelImage.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Platform;

class PartialFrameCheck {
public:
    PartialFrameCheck(Platform& platform, std::string folder) : platform(platform), folder(std::move(folder)) {}

    // True when the two pictures are the same, byte for byte.
    bool Compare(const PixelImage& partial, const PixelImage& whole, std::span<const Rect> areas);
    std::uint64_t Mismatches() const { return mismatches; }
    std::uint64_t Checked() const { return checked; }

private:
    Platform& platform;
    std::string folder;
    std::uint64_t mismatches = 0;
    std::uint64_t checked = 0;

    void Save(const PixelImage& image, const std::string& name);
};

}  // namespace engine

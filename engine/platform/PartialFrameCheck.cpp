/*
 * Equal captures end the comparison at once; captures of different sizes or without pixels are
 * logged as unreadable, and the rest are scanned for the box around the pixels that differ. The
 * running number of the comparison goes into the log line and the picture names, so that the two
 * can be matched.
 */
#include "engine/platform/PartialFrameCheck.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <filesystem>

namespace engine {

bool PartialFrameCheck::Compare(const PixelImage& partial, const PixelImage& whole, std::span<const Rect> areas) {
    ++checked;
    if (partial.width == whole.width && partial.height == whole.height && partial.argb == whole.argb) return true;
    ++mismatches;
    std::string drawn;
    for (const Rect& a : areas) drawn += fmt::format(" {}x{} at {},{}", a.width, a.height, a.x, a.y);
    // The scan below uses one index for both pictures, so their sizes must agree first.
    if (partial.width != whole.width || partial.height != whole.height || partial.argb.empty()) {
        Log::Error(fmt::format("Partial frame {}: the screen could not be read back to compare ({}x{} against {}x{})",
                               checked, partial.width, partial.height, whole.width, whole.height));
        return false;
    }
    // Where they differ, as a box in screen pixels (y up, like the areas).
    int x0 = whole.width, y0 = whole.height, x1 = -1, y1 = -1, count = 0;
    for (int row = 0; row < whole.height; ++row) {
        for (int x = 0; x < whole.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(row) * whole.width + x;
            if (partial.argb[i] == whole.argb[i]) continue;
            ++count;
            const int y = whole.height - 1 - row;
            // The box starts inside out (x0 at the width, x1 at -1), so the first differing pixel
            // sets all four sides.
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // Both ends belong to the box, hence the added 1: x from 10 to 12 is 3 wide.
    Log::Error(fmt::format("Partial frame {} differs from the whole frame in {} pixels, within {}x{} at {},{}; drawn:{}",
                           checked, count, x1 - x0 + 1, y1 - y0 + 1, x0, y0, drawn));
    if (!folder.empty()) {
        Save(partial, fmt::format("partial-frame-{}-drawn-in-part.png", checked));
        Save(whole, fmt::format("partial-frame-{}-drawn-whole.png", checked));
    }
    return false;
}

void PartialFrameCheck::Save(const PixelImage& image, const std::string& name) {
    std::error_code error;
    engine::files::CreateDirectories(folder, error);
    std::string reason;
    // A failed save is only logged and leaves the comparison's result as it is.
    if (!platform.WritePng(image, std::filesystem::path(folder) / name, reason))
        Log::Error(fmt::format("Partial frame check: cannot save {}: {}", name, reason));
}

}  // namespace engine

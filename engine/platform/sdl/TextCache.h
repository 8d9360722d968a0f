// Rasterised text runs of one SDL renderer, keyed by content, style, pixel size and outline. A run is
// drawn white and tinted when it is drawn, so a change of colour costs no rasterisation. A run with
// an outline is the run's letters grown by that many pixels all round: drawn under the run, it
// makes a rim around the letters. Runs that have
// not been drawn for a while are let go at the end of a frame.
#pragma once

#include "engine/render/FontLibrary.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextCache {
public:
    static constexpr std::int64_t EVICT_AFTER_FRAMES = 240;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null: the run could not be drawn
        int width = 0;
        int height = 0;
        std::int64_t lastUsedFrame = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a run, rasterised now when it is not cached (a miss). Null for empty text,
    // when the font is missing, and for a run that could not be drawn (remembered, not retried).
    // With an outline (in pixels) the texture is outline pixels larger on every side than the run's.
    const Entry* Get(std::string_view text, FontStyle style, int pixelSize, int outline = 0);
    void EndFrame();
    void Clear();

    std::uint64_t Misses() const { return misses; }
    std::uint64_t Hits() const { return hits; }
    std::size_t Size() const { return entries.size(); }

private:
    SDL_Renderer* renderer;
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t misses = 0;
    std::uint64_t hits = 0;
    std::int64_t frame = 0;
};

}  // namespace engine

/*
 * Turns runs of text into SDL textures and keeps them for reuse. Get looks a run up by style,
 * pixel size and content, rasterises it on a miss, and stamps the entry with the current frame.
 * EndFrame advances that frame count and drops entries left unused for too long. The map owns its
 * textures, so each path that removes an entry destroys its texture first.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

TextCache::~TextCache() { Clear(); }

const TextCache::Entry* TextCache::Get(std::string_view text, FontStyle style, int pixelSize) {
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 8);
    // Bold "Hi" at 16 pixels becomes "b-16:Hi". The colon ends the size, so that size 1 with text
    // "6" cannot share a key with size 16.
    key += style.bold ? 'b' : '-';
    key += style.italic ? 'i' : '-';
    key += std::to_string(pixelSize);
    key += ':';
    key += text;
    if (auto found = entries.find(key); found != entries.end()) {
        ++hits;
        found->second.lastUsedFrame = frame;
        return &found->second;
    }
    ++misses;
    TTF_Font* font = FontLibrary::Shared().Font(style, pixelSize);
    if (!font) return nullptr;
    std::string content(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, content.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(fmt::format("Text: cannot rasterise a run of {} bytes: {}", content.size(), TTF_GetError()));
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Entry entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &(entries[key] = entry);
}

void TextCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries) SDL_DestroyTexture(entry.texture);
    entries.clear();
}

}  // namespace engine

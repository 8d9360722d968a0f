#include "engine/platform/sdl/TextCache.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlFontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

TextCache::~TextCache() { Clear(); }

const TextCache::Entry* TextCache::Get(std::string_view text, FontStyle style, int pixelSize, int outline) {
    if (text.empty()) return nullptr;
    outline = std::max(outline, 0);
    std::string key;
    key.reserve(text.size() + 12);
    key += style.bold ? 'b' : '-';
    key += style.italic ? 'i' : '-';
    key += std::to_string(pixelSize);
    if (outline > 0) {
        key += 'o';
        key += std::to_string(outline);
    }
    key += ':';
    key += text;
    if (auto found = entries.find(key); found != entries.end()) {
        ++hits;
        found->second.lastUsedFrame = frame;
        return found->second.texture ? &found->second : nullptr;
    }
    ++misses;
    TTF_Font* font = SdlFontLibrary::Instance().Font(style, pixelSize);
    if (!font) return nullptr;
    std::string content(text);
    // The font is shared by every run of its style and size: its outline is set back at once.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, content.c_str(), SDL_Color{255, 255, 255, 255});
    if (outline > 0) TTF_SetFontOutline(font, 0);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!texture) {
        // Remembered as failed, so that a text shown every frame is not tried (and warned about)
        // every frame: a failed try can take long and much memory. It is tried again once it has
        // not been asked for a while, like any other run.
        Log::Warning(fmt::format("Text: cannot draw a run of {} bytes: {}", content.size(),
                                 surface ? SDL_GetError() : TTF_GetError()));
        if (surface) SDL_FreeSurface(surface);
        entries[key] = Entry{nullptr, 0, 0, frame};
        return nullptr;
    }
    Entry entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &(entries[key] = entry);
}

void TextCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries.clear();
}

}  // namespace engine

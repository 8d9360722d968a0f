// The desktop's displays: a resizable SDL2 window, or an offscreen surface drawn by SDL's software
// renderer (no display, no audio device). Null, with the reason logged, when SDL cannot give one.
#pragma once

#include "engine/platform/DisplayBackend.h"

struct SDL_Renderer;

namespace engine {

struct DisplayOptions;

std::unique_ptr<DisplayBackend> OpenSdlWindow(const DisplayOptions& options);
std::unique_ptr<DisplayBackend> OpenSdlHeadless(const DisplayOptions& options);

// A copy of an SDL renderer's output as plain pixels.
bool ReadSdlPixels(SDL_Renderer* renderer, int width, int height, PixelImage& image, std::string& error);

}  // namespace engine

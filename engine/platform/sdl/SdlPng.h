// PNG files through SDL2_image, as plain pixels. Writing goes through a temporary file that
// replaces the target only when complete.
#pragma once

#include "engine/render/PixelImage.h"

#include <filesystem>
#include <string>

namespace engine {

bool ReadSdlPng(const std::string& path, PixelImage& image, std::string& error);
bool WriteSdlPng(const PixelImage& image, const std::filesystem::path& path, std::string& error);

}  // namespace engine

/*
 * Connects the platform interface to the SDL, libcurl and SQLite implementations. Each Make or
 * Open call creates a new service that the caller owns, while the platform itself and its font
 * library are shared and handed out by reference. The PNG calls pass straight through.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include "engine/platform/Display.h"
#include "engine/platform/curl/CurlTransport.h"
#include "engine/platform/sdl/MixerAudioSystem.h"
#include "engine/platform/sdl/SdlDisplays.h"
#include "engine/platform/sdl/SdlFontLibrary.h"
#include "engine/platform/sdl/SdlPng.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"

namespace engine {

Platform& Platform::Native() {
    // Created on the first call and kept until the program exits, so references to it may be held.
    static DesktopPlatform desktop;
    return desktop;
}

FontLibrary& DesktopPlatform::Fonts() { return SdlFontLibrary::Instance(); }

std::unique_ptr<AudioSystem> DesktopPlatform::MakeAudio() { return std::make_unique<MixerAudioSystem>(); }

std::unique_ptr<WebTransport> DesktopPlatform::MakeWebTransport() { return std::make_unique<CurlTransport>(); }

std::unique_ptr<PreferenceStore> DesktopPlatform::OpenPreferenceStore(const std::filesystem::path& folder) {
    return std::make_unique<SqlitePreferenceStore>(folder);
}

std::unique_ptr<DisplayBackend> DesktopPlatform::OpenDisplay(const DisplayOptions& options) {
    // Every mode other than Window is drawn offscreen.
    if (options.mode == DisplayMode::Window) return OpenSdlWindow(options);
    return OpenSdlHeadless(options);
}

bool DesktopPlatform::ReadPng(const std::string& path, PixelImage& image, std::string& error) {
    return ReadSdlPng(path, image, error);
}

bool DesktopPlatform::WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) {
    return WriteSdlPng(image, path, error);
}

}  // namespace engine

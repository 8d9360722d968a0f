// The desktop platform: SDL2 displays and drawing, SDL2_ttf text, SDL2_mixer sound, SDL2_image PNG
// files, libcurl web requests and the SQLite preference store.
#pragma once

#include "engine/platform/Platform.h"

namespace engine {

class DesktopPlatform final : public Platform {
public:
    std::string_view Name() const override { return "desktop"; }
    FontLibrary& Fonts() override;
    std::unique_ptr<AudioSystem> MakeAudio() override;
    std::unique_ptr<WebTransport> MakeWebTransport() override;
    std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder) override;
    std::unique_ptr<DisplayBackend> OpenDisplay(const DisplayOptions& options) override;
    std::vector<NetworkInterfaceState> NetworkInterfaces() override;
    bool OpenLink(const std::string& url) override;
    std::string MachineId() override;
    long UtcOffsetSeconds(std::int64_t unixSeconds) override;
    bool ReadPng(const std::string& path, PixelImage& image, std::string& error) override;
    bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) override;
};

}  // namespace engine

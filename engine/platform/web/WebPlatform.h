// The browser's platform: the page's canvas and Canvas 2D drawing, the shipped fonts as web fonts
// measured by the browser, Web Audio, fetch, and the page's storage for the preference store and
// the device's id. The program's files (the outbox, the histories' unsaved runs) live in the
// page's storage too, through the WASI file calls that the page's glue answers.
#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/web/CanvasFontLibrary.h"

namespace engine {

class WebPlatform final : public Platform {
public:
    static constexpr const char* DEVICE_KEY = "mindlab.device";

    std::string_view Name() const override { return "web"; }
    FontLibrary& Fonts() override { return fonts; }
    std::unique_ptr<AudioSystem> MakeAudio() override;
    std::unique_ptr<WebTransport> MakeWebTransport() override;
    std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder) override;
    std::unique_ptr<DisplayBackend> OpenDisplay(const DisplayOptions& options) override;
    std::vector<NetworkInterfaceState> NetworkInterfaces() override;
    bool OpenLink(const std::string& url) override;
    // Made once from the browser's random source and kept in the page's storage.
    std::string MachineId() override;
    // From the browser's own clock, which knows the device's time zone.
    long UtcOffsetSeconds(std::int64_t unixSeconds) override;
    bool ReadPng(const std::string& path, PixelImage& image, std::string& error) override;
    // The page keeps the picture under the path's name, where a test can take it.
    bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) override;

private:
    CanvasFontLibrary fonts;
};

}  // namespace engine

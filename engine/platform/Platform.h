// What the engine needs from the machine it runs on, behind one interface: text (fonts, measuring;
// rasterising is the renderer's), sound, web requests, the preference store, PNG files and the
// display with its drawing. The desktop platform (SDL2, SDL2_ttf, SDL2_mixer, SDL2_image, libcurl,
// SQLite) and the browser's (Canvas 2D, web fonts, Web Audio, fetch, browser storage) each fill it
// in a folder of their own under engine/platform/; a build links exactly one of them, which
// Platform::Native() gives. An engine is created on a platform (EngineOptions::platform, the native
// one unless a test chooses another) and makes its services through it.
#pragma once

#include "engine/platform/NetworkInterfaceState.h"
#include "engine/render/PixelImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSystem;
class Engine;
class DisplayBackend;
class FontLibrary;
class PreferenceStore;
class WebTransport;
struct DisplayOptions;

class Platform {
public:
    virtual ~Platform() = default;

    // The platform this program was built with.
    static Platform& Native();
    // The platform an engine was created on (EngineOptions::platform, the native one unless set).
    static Platform& Of(const Engine& engine);
    // The platform of the running engine; the native one when no engine exists.
    static Platform& Current();
    // Stable across runs on one machine: a hash of the machine id (never the id itself), unless
    // the engine's application has an override.
    static std::string DeviceUniqueIdentifier(Engine& engine);

    virtual std::string_view Name() const = 0;
    // The shipped fonts, measured as this platform draws them.
    virtual FontLibrary& Fonts() = 0;
    // The sound output (a headless engine uses the silent system instead).
    virtual std::unique_ptr<AudioSystem> MakeAudio() = 0;
    // How web requests travel.
    virtual std::unique_ptr<WebTransport> MakeWebTransport() = 0;
    // The durable preference store kept in this data folder (or, where there are no folders, in
    // the storage the folder names). Never null: a store that cannot be opened keeps its values
    // in memory for this run and says so in the log.
    virtual std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder) = 0;
    // Null (with the reason logged) when the platform cannot show the display asked for.
    virtual std::unique_ptr<DisplayBackend> OpenDisplay(const DisplayOptions& options) = 0;

    // The network interfaces and whether each is up (a browser knows only whether it is online).
    virtual std::vector<NetworkInterfaceState> NetworkInterfaces() = 0;
    // Opens an http, https or mailto link outside the app; false (logged) when it cannot.
    virtual bool OpenLink(const std::string& url) = 0;
    // A text that stays the same for this device across runs (the app hashes it before use).
    virtual std::string MachineId() = 0;
    // How far the device's local time is ahead of UTC at that moment (seconds since 1970), in
    // seconds: the time zone with its summer time. A browser's C library knows no time zones.
    virtual long UtcOffsetSeconds(std::int64_t unixSeconds) = 0;

    // PNG files; false with the reason in error when the file cannot be read or written.
    virtual bool ReadPng(const std::string& path, PixelImage& image, std::string& error) = 0;
    virtual bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) = 0;
};

}  // namespace engine

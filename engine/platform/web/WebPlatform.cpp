/*
 * Supplies the engine's platform services from the browser: the factories make the canvas, audio,
 * fetch and preference backends, and the remaining methods put single questions to the page. The
 * device id is read from the page's storage, or made and stored when there is none.
 */
#include "engine/platform/web/WebPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPreferenceStore.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/CanvasDisplay.h"
#include "engine/platform/web/FetchTransport.h"
#include "engine/platform/web/WebAudioSystem.h"
#include "engine/platform/web/WebImports.h"

#include <unistd.h>

namespace engine {

Platform& Platform::Native() {
    // Made on first use and shared by every caller, so its font metrics cache is shared as well.
    static WebPlatform web;
    return web;
}

std::unique_ptr<AudioSystem> WebPlatform::MakeAudio() { return std::make_unique<WebAudioSystem>(); }

std::unique_ptr<WebTransport> WebPlatform::MakeWebTransport() { return std::make_unique<FetchTransport>(); }

// The folder is ignored, since the store does not live in a directory.
std::unique_ptr<PreferenceStore> WebPlatform::OpenPreferenceStore(const std::filesystem::path&) {
    return std::make_unique<BrowserPreferenceStore>();
}

std::unique_ptr<DisplayBackend> WebPlatform::OpenDisplay(const DisplayOptions&) {
    return std::make_unique<CanvasDisplay>();
}

std::vector<NetworkInterfaceState> WebPlatform::NetworkInterfaces() {
    // The browser says only whether it is online; a page has no view of the interfaces.
    return {{"browser", mindlab_online() != 0, false}};
}

bool WebPlatform::OpenLink(const std::string& url) {
    if (mindlab_open_link(url.data(), static_cast<int>(url.size())) != 0) return true;
    Log::Warning("Could not open the link: the browser blocked the new window.");
    return false;
}

std::string WebPlatform::MachineId() {
    // An empty stored value counts as missing, so a new id is made.
    if (auto kept = BrowserStorage::Get(DEVICE_KEY); kept && !kept->empty()) return *kept;
    unsigned char bytes[16] = {};
    std::string id;
    // Each byte becomes two hex digits (10 gives "0a"), 32 in all. If getentropy fails, the id
    // stays empty.
    if (getentropy(bytes, sizeof bytes) == 0)
        for (unsigned char b : bytes) id += fmt::format("{:02x}", b);
    // The empty test comes first so that a failed id is never stored; the next call then tries
    // again.
    if (id.empty() || !BrowserStorage::Set(DEVICE_KEY, id))
        Log::Warning("The device's id could not be kept in the browser's storage; it lasts for this visit only.");
    return id;
}

bool WebPlatform::ReadPng(const std::string&, PixelImage&, std::string& error) {
    error = "the browser build reads no PNG files";
    return false;
}

bool WebPlatform::WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) {
    // The page reads width * height words from the pointer, so the array must hold exactly that
    // many. The cast makes the product a std::size_t, not an int.
    if (image.width <= 0 || image.height <= 0 || image.argb.size() != static_cast<std::size_t>(image.width) * image.height) {
        error = "the picture has no pixels";
        return false;
    }
    const std::string name = path.string();
    mindlab_picture_keep(name.data(), static_cast<int>(name.size()), image.argb.data(), image.width, image.height);
    return true;
}

long WebPlatform::UtcOffsetSeconds(std::int64_t unixSeconds) {
    return mindlab_utc_offset_seconds(static_cast<double>(unixSeconds));
}

}  // namespace engine

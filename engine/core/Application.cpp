#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
// FNV-1a over the machine id with an app-specific salt, so the raw machine id is never stored or sent.
std::string HashedId(const std::string& machineId) {
    std::string out;
    for (std::uint64_t salt : {0x6d696e646c616231ull, 0x6d696e646c616232ull}) {
        std::uint64_t hash = 14695981039346656037ull ^ salt;
        for (unsigned char c : machineId) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        out += fmt::format("{:016x}", hash);
    }
    return out;
}

bool IsOpenableLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
}
}  // namespace

Application::Application() : dataPath(DefaultDataPath()) {}

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mindlab";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mindlab";
    return "./mindlab-data";
}

void Application::SetPersistentDataPath(std::string path) {
    dataPath = std::move(path);
    std::error_code error;
    engine::files::CreateDirectories(dataPath, error);
    if (error) Log::Error(fmt::format("Cannot create the data folder {}: {}", dataPath, error.message()));
}

void Application::OpenUrl(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("Refused to open a link that is not http, https or mailto.");
        return;
    }
    openedUrls.push_back(url);
    if (linkOpening == LinkOpening::RecordOnly) return;
    Platform::Current().OpenLink(url);
}

std::string Application::DeviceUniqueIdentifier() const {
    if (!deviceIdOverride.empty()) return deviceIdOverride;
    static const std::string id = HashedId(Platform::Current().MachineId());
    return id;
}

}  // namespace engine

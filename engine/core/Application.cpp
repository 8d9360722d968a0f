/*
 * Chooses and creates the data folder and filters links before they reach the opener; construction
 * only picks a path, and SetPersistentDataPath is what touches the disk.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
bool IsOpenableLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
}
}  // namespace

Application::Application() : dataPath(DefaultDataPath()) {}

// An empty variable counts as unset. With only HOME=/home/a set, the result is
// /home/a/.local/share/mindlab.
std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mindlab";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/mindlab";
    return "./mindlab-data";
}

void Application::SetPersistentDataPath(std::string path) {
    // Stored first, so the path stays in force even when creating the folder fails.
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
    if (linkOpener) linkOpener(url);
}

}  // namespace engine

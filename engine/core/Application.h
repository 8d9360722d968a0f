// What the app knows of its platform: the persistent data folder, its version, the target frame
// rate, opening links, quitting, the device identifier and the screen size.
#pragma once

#include "engine/core/Vec2.h"

#include <string>
#include <vector>

namespace engine {

enum class LinkOpening { System, RecordOnly };

class Application {
public:
    Application();

    const std::string& PersistentDataPath() const { return dataPath; }
    // Creates the folder when it does not exist yet.
    void SetPersistentDataPath(std::string path);
    static std::string DefaultDataPath();

    std::string Version() const { return MINDLAB_VERSION; }

    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int rate) { targetFrameRate = rate; }

    // Opens http, https and mailto links in the system browser (recorded only under tests and
    // headless runs). Other schemes are refused: a link must not be able to start a program.
    void OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    void SetLinkOpening(LinkOpening mode) { linkOpening = mode; }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Stable across runs on one machine: a hash of the machine id, unless a setting overrides it.
    std::string DeviceUniqueIdentifier() const;
    void SetDeviceIdOverride(std::string id) { deviceIdOverride = std::move(id); }

    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 size) { screenSize = size; }

private:
    std::string dataPath;
    int targetFrameRate = 60;
    std::vector<std::string> openedUrls;
    LinkOpening linkOpening = LinkOpening::RecordOnly;
    bool quitRequested = false;
    std::string deviceIdOverride;
    Vec2 screenSize{1280, 720};
};

}  // namespace engine

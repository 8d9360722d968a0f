// What the app knows of its platform: the persistent data folder, its version, the target frame
// rate, opening links, quitting, the device identifier's override and the screen size. What needs
// the machine itself (opening a link, reading its id) is the platform's: the app hands the
// platform's link opening in here, and Platform::DeviceUniqueIdentifier reads the override.
#pragma once

#include "engine/core/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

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

    // Records http, https and mailto links and opens them with the link opener when there is one
    // (none under tests and headless runs). Other schemes are refused: a link must not be able to
    // start a program.
    void OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    using LinkOpener = std::function<void(const std::string& url)>;
    void SetLinkOpener(LinkOpener opener) { linkOpener = std::move(opener); }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // What a setting gives as the device identifier instead of the machine's (empty: none).
    const std::string& DeviceIdOverride() const { return deviceIdOverride; }
    void SetDeviceIdOverride(std::string id) { deviceIdOverride = std::move(id); }

    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 size) { screenSize = size; }

private:
    std::string dataPath;
    int targetFrameRate = 60;
    std::vector<std::string> openedUrls;
    LinkOpener linkOpener;
    bool quitRequested = false;
    std::string deviceIdOverride;
    Vec2 screenSize{1280, 720};
};

}  // namespace engine

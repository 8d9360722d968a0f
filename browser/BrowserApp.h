// The app in a page: the engine on the web platform, the page's canvas as its display, the
// preference store in the page's storage, and the game's scenes. The page calls Frame once per
// animation frame it asks for; the engine runs a frame in it only when one is due or input is
// waiting, as the desktop's frame loop wakes, and says when the next is due, so that the page asks
// for no animation frames while the screen is idle. Given a script, the app runs it with the same driver as the desktop's, a slice
// of it each frame, and tells the page how it ended.
#pragma once

#include "browser/BrowserConfig.h"

#include <memory>

namespace engine {
class Display;
class Engine;
class FrameLoop;
}  // namespace engine

namespace script {
class DisplayScriptUi;
class ScriptDriver;
}  // namespace script

namespace browser {

class BrowserApp {
public:
    // The folder the program's files go into; the page's glue keeps it in the page's storage.
    static constexpr const char* DATA_FOLDER = "/data/mindlab";
    // Where a script's screenshots and dumps go: the page keeps them for this visit only.
    static constexpr const char* OUTPUT_FOLDER = "/output";

    explicit BrowserApp(const BrowserConfig& config);
    ~BrowserApp();
    bool Started() const { return display != nullptr; }
    // Runs a frame if one is due; returns the seconds until the next (0: at once; negative: only
    // input makes one due).
    double Frame();

private:
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::FrameLoop> loop;
    std::unique_ptr<script::DisplayScriptUi> scriptUi;
    std::unique_ptr<script::ScriptDriver> driver;

    void StartScript(const std::string& name, const std::string& source);
    // One frame's slice of the script; the page hears once when it has ended.
    void ScriptFrame();
};

}  // namespace browser

/*
 * Wires the engine to a web page, from construction to teardown. The constructor sets up logging,
 * the engine, its preferences and the display, then the frame loop and the game, and a script
 * driver if the page sent a script. Frame gives its calls to the driver until the script has
 * finished, and to the frame loop after that. Without a display the constructor stops early and
 * leaves the loop null, so Frame may run only when Started is true.
 */
#include "browser/BrowserApp.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/store/PreferenceStore.h"
#include "engine/platform/web/WebImports.h"
#include "game/scenes/GameScenes.h"
#include "script/DisplayScriptUi.h"
#include "script/ScriptDriver.h"

#include <chrono>
#include <random>

extern "C" {
// How a script ended: passed 1 or 0, and the failure's message.
MINDLAB_IMPORT(script_done) void mindlab_script_done(int passed, const char* message, int length);
}

namespace browser {

namespace {
// A script's frames run as fast as the page allows, leaving the rest of each animation frame to
// the browser, which draws the canvas and hands over the answers of requests.
constexpr auto SCRIPT_SLICE = std::chrono::milliseconds(12);
}  // namespace

BrowserApp::BrowserApp(const BrowserConfig& config) {
    engine::Log::AddSink(std::make_unique<engine::StderrLogSink>());
    engine::EngineOptions options;
    options.seed = config.seed ? *config.seed : static_cast<std::uint64_t>(std::random_device{}());
    options.fixedDeltaTime = config.fixedDeltaTime;
    options.dataPath = DATA_FOLDER;
    engine = std::make_unique<engine::Engine>(options);
    engine->SetPrefs(engine::Platform::Of(*engine).OpenPreferenceStore(DATA_FOLDER));
    framework::GameSettings::Install(config.settings);
    engine::DisplayOptions displayOptions;
    displayOptions.mode = engine::DisplayMode::Browser;
    display = engine::Display::Create(*engine, displayOptions);
    if (!display) {
        engine::Log::Error("The page's canvas could not be used for drawing.");
        return;
    }
    loop = std::make_unique<engine::FrameLoop>(*engine, *display);
    game::scenes::StartGame(*engine);
    if (config.script) StartScript(config.scriptName, *config.script);
}

void BrowserApp::StartScript(const std::string& name, const std::string& source) {
    scriptUi = std::make_unique<script::DisplayScriptUi>(*engine, *display);
    driver = std::make_unique<script::ScriptDriver>(*engine, scriptUi.get(), OUTPUT_FOLDER);
    driver->Start(name, source);
    engine::Log::Info("Running the script " + name);
}

void BrowserApp::ScriptFrame() {
    // While the script waits for its wake time, this animation frame does nothing; Frame still
    // returns 0, so the page comes back.
    if (script::Clock::now() < driver->WakeAt()) return;
    if (!driver->Resume(SCRIPT_SLICE)) return;
    const script::ScriptResult& result = driver->Result();
    if (result.passed) engine::Log::Info("The script passed");
    else engine::Log::Error("The script failed: " + result.message);
    // Sent once, because Frame stops calling this method when the driver reports Finished. The
    // message goes out with its length in bytes.
    mindlab_script_done(result.passed ? 1 : 0, result.message.data(), static_cast<int>(result.message.size()));
}

BrowserApp::~BrowserApp() {
    // Users go before what they use: the driver holds the script UI's pointer, and the UI and the
    // loop were built on the display and the engine. The sinks go last, so messages logged during
    // teardown still come out.
    driver.reset();
    scriptUi.reset();
    loop.reset();
    display.reset();
    engine.reset();
    engine::Log::RemoveAllSinks();
}

double BrowserApp::Frame() {
    if (driver && !driver->Finished()) {
        ScriptFrame();
        return 0;
    }
    loop->RunPassIfDue();
    return loop->SecondsUntilDue().value_or(-1);
}

}  // namespace browser

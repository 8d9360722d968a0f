/*
 * Turns parsed options into one run of the app and an exit status. Run creates the engine first,
 * because the config is applied to it and the display is made from it, and starts the game's
 * scenes once both are ready. RunChosen then picks how frames are driven: a script, a fixed count,
 * or the window's own loop. The engine and display members are shared by these steps, so the run
 * methods may be called only after SetUpEngine and OpenDisplay have succeeded.
 */
#include "app/AppRunner.h"

#include "app/ConfigFile.h"
#include "script/DisplayScriptUi.h"
#include "script/ScriptDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/store/PreferenceStore.h"
#include "game/scenes/GameScenes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {
// In seconds; at this step 600 headless frames stand for ten seconds, however fast they are
// computed.
constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
}

AppRunner::AppRunner(AppOptions opts) : options(std::move(opts)) {}

// The order matters: the display was made from the engine, so it goes first, and the log sinks go
// last so that messages logged during both teardowns still come out. Left to the members' own
// destruction, both would end after this body, with the sinks already gone.
AppRunner::~AppRunner() {
    display.reset();
    engine.reset();
    engine::Log::RemoveAllSinks();
}

// Adds the stderr sink before touching the disk, so logging works even when the data folder cannot
// be made; then only the file log is left out. A folder that already exists is no error.
void AppRunner::SetUpLog(const std::string& dataPath) {
    engine::Log::AddSink(std::make_unique<engine::StderrLogSink>());
    std::error_code error;
    std::filesystem::create_directories(dataPath, error);
    if (!error) engine::Log::AddSink(std::make_unique<engine::FileLogSink>(dataPath + "/mindlab.log"));
}

// The log comes before the engine, so that messages from the engine's construction have a sink.
// The preference store comes after it, since both the platform and the data path are asked of the
// engine.
void AppRunner::SetUpEngine() {
    engine::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    // The flag decides, not the value, so --seed 0 is a repeatable run and not a request for a
    // random seed.
    engineOptions.seed =
        options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::random_device{}());
    engineOptions.fixedDeltaTime = options.fixedDeltaTime;
    // An explicit --fixed-dt wins. A windowed run without one leaves the value unset.
    if (options.headless && !engineOptions.fixedDeltaTime) engineOptions.fixedDeltaTime = HEADLESS_FRAME_TIME;
    engineOptions.dataPath =
        options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    SetUpLog(engineOptions.dataPath);
    engine = std::make_unique<engine::Engine>(engineOptions);
    engine->App().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    if (!options.headless) {
        // The capture holds a reference to the platform, not a copy, so the platform must live as
        // long as links can be opened.
        engine->App().SetLinkOpener(
            [&platform = engine::Platform::Of(*engine)](const std::string& url) { platform.OpenLink(url); });
    }
    engine->SetPrefs(engine::Platform::Of(*engine).OpenPreferenceStore(engine->App().PersistentDataPath()));
    if (!options.frameLog.empty()) engine->Audit().WriteIntervalsTo(options.frameLog);
}

void AppRunner::LogFirstFrame() const {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created).count();
    engine::Log::Info(fmt::format("First frame drawn {:.1f} ms after the start", ms));
}

// A quit request ends the loop early and still counts as success. With zero frames nothing is
// stepped and no first-frame time is logged.
int AppRunner::RunFrames(long frames) {
    for (long i = 0; i < frames && !engine->App().QuitRequested(); ++i) {
        engine->Step();
        if (i == 0) LogFirstFrame();
    }
    return 0;
}

int AppRunner::RunUntilQuit() {
    // Between frames the loop waits on the window's events, and only as long as nothing is due.
    engine::FrameLoop loop(*engine, *display);
    // One pass is run by itself so that the start time can be logged before Run takes over until
    // the end.
    loop.RunPass();
    LogFirstFrame();
    loop.Run();
    return 0;
}

int AppRunner::RunScript() {
    std::ifstream in(options.scriptFile);
    std::stringstream source;
    source << in.rdbuf();
    // Copying through rdbuf does not change the state of the input stream, so this tests whether
    // the file could be opened. An empty file passes and gives an empty script.
    if (!in) {
        std::fprintf(stderr, "Cannot read the script %s\n", options.scriptFile.c_str());
        return 1;
    }
    script::DisplayScriptUi ui(*engine, *display);
    script::ScriptDriver driver(*engine, &ui, options.screenshotDir);
    driver.StartLogCapture();
    script::ScriptResult result = driver.Run(options.scriptFile, source.str());
    if (!result.passed) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    return 0;
}

// A failed load returns before Apply, so no part of a bad config reaches the engine.
bool AppRunner::LoadConfig() {
    ConfigLoadResult config =
        options.configFile.empty() ? ConfigFile::LoadDefault() : ConfigFile::Load(options.configFile);
    if (!config.ok) {
        engine::Log::Error(config.error);
        return false;
    }
    ConfigFile::Apply(config.settings, *engine);
    return true;
}

bool AppRunner::OpenDisplay() {
    engine::DisplayOptions displayOptions;
    displayOptions.mode = options.headless ? engine::DisplayMode::Headless : engine::DisplayMode::Window;
    displayOptions.width = options.width;
    displayOptions.height = options.height;
    displayOptions.checkPartialFrames = options.checkPartialFrames;
    displayOptions.partialCheckFolder = options.screenshotDir;
    display = engine::Display::Create(*engine, displayOptions);
    return display != nullptr;
}

// Returns 2 when the config fails, 1 when there is no display, and otherwise the status of the
// chosen run, which the partial frame check below can still change.
int AppRunner::Run() {
    SetUpEngine();
    if (!LoadConfig()) return 2;
    if (!OpenDisplay()) {
        engine::Log::Error(options.headless
                               ? "Cannot create the offscreen surface for a headless run."
                               : "Cannot open a window. Is a display available? Try --headless.");
        return 1;
    }
    game::scenes::StartGame(*engine);
    const int code = RunChosen();
    if (options.checkPartialFrames)
        engine::Log::Info(fmt::format("Partial frame check: {} of {} frames drawn in part, {} of them differed",
                                      display->FramesDrawnInPart(), display->FramesDrawn(),
                                      display->PartialFrameMismatches()));
    // Mismatches only turn a success into a failure: code 0 with 3 mismatches becomes 1, while a
    // run that already failed keeps its own code.
    if (code == 0 && display->PartialFrameMismatches() > 0) {
        std::fprintf(stderr, "%llu frames drawn in part differed from the whole frame\n",
                     static_cast<unsigned long long>(display->PartialFrameMismatches()));
        return 1;
    }
    return code;
}

// A script takes precedence over --frames. The frame count is tested for presence, so --frames 0
// runs no frames instead of opening the endless loop. A headless run with neither has no window to
// close and is refused.
int AppRunner::RunChosen() {
    if (!options.scriptFile.empty()) return RunScript();
    if (options.frames) return RunFrames(*options.frames);
    if (options.headless) {
        engine::Log::Error("A headless run needs --frames N or --script FILE to know when to stop.");
        return 2;
    }
    return RunUntilQuit();
}

}  // namespace app

#include "browser/BrowserApp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/store/PreferenceStore.h"
#include "game/scenes/GameScenes.h"

#include <random>

namespace browser {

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
    game::scenes::StartGame(*engine);
}

BrowserApp::~BrowserApp() {
    display.reset();
    engine.reset();
    engine::Log::RemoveAllSinks();
}

void BrowserApp::Frame() {
    engine->Step();
}

}  // namespace browser

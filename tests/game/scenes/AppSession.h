// The app as a student meets it, in a test: an engine with a durable store in a folder, a headless
// display, the game's scenes and the local services, started at the start-up scene. Taps, typing
// and waits go through the real display input and pointer routing.
#pragma once

#include "game/scenes/GameScenes.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/game/scenes/SceneSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fixture {

class AppSession : public SceneSession {
public:
    AppSession(const std::filesystem::path& dataFolder, int width = 1280, int height = 720)
        : SceneSession(dataFolder, width, height) {
        test->Get().App().SetDeviceIdOverride("device-under-test");
        game::scenes::StartGame(test->Get());
        test->StepFrames(2);
    }

    void Type(const std::string& path, const std::string& text) { TypeText(path, text); }
    bool WaitFor(const std::function<bool()>& done) { return StepUntil(*test, done); }
};

}  // namespace fixture

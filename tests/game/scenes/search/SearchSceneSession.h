// The visual search scene and the menu in a test, on a headless display of a chosen size: the
// game's builders under a two-scene build list (the menu and the visual search), a durable store in a folder, and taps through the real pointer routing.
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/menu/MainMenuScene.h"
#include "game/scenes/menu/MenuBoards.h"
#include "game/scenes/search/PatternRecognitionScene.h"
#include "game/scenes/kit/SceneKit.h"
#include "tests/game/scenes/SceneSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace fixture {

inline std::filesystem::path SearchShotFolder() {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path folder = dir ? dir : (std::filesystem::path(::testing::TempDir()) / "search-shots");
    std::filesystem::create_directories(folder);
    return folder;
}


class SearchSceneSession : public SceneSession {
public:
    SearchSceneSession(const std::filesystem::path& dataFolder, int width, int height, const std::string& first)
        : SceneSession(dataFolder, width, height), width(width), height(height) {
        engine::Engine& e = test->Get();
        e.Scenes().SetBuildList({{game::scenes::MENU_SCENE, game::scenes::BuildMainMenuScene},
                                 {"PatternRecognition", game::scenes::BuildPatternRecognitionScene}});
        AddSettingsPanel();
        e.Scenes().LoadScene(first);
        test->StepFrames(3);
    }

    bool Landscape() const { return width > height; }
    // Types the text and ends the editing with Return, as a student finishes a field.
    void Type(const std::string& path, const std::string& text) {
        TypeText(path, text);
        display->Input().QueueKeyPress(engine::Key::Return);
        test->StepFrames(2);
    }
    std::string Shot(const std::string& name) {
        test->StepSeconds(0.2f);
        const std::string file = name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        const std::filesystem::path path = SearchShotFolder() / file;
        EXPECT_TRUE(display->SaveScreenshot(path.string()));
        return file;
    }

private:
    int width, height;
};

}  // namespace fixture

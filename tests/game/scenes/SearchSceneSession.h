// The visual search scene and the menu in a test, on a headless display of a chosen size: the
// game's builders under a two-scene build list (the menu and the visual search), a durable store in a folder, and taps through the real pointer routing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuBoards.h"
#include "game/scenes/PatternRecognitionScene.h"
#include "game/scenes/ProfileButtons.h"
#include "game/scenes/SceneKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace fixture {

// The variable wins when set; otherwise the pictures go below the test framework's temporary
// folder. Creating a folder that already exists is no error, so each picture can call this.
inline std::filesystem::path SearchShotFolder() {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path folder = dir ? dir : (std::filesystem::path(::testing::TempDir()) / "search-shots");
    std::filesystem::create_directories(folder);
    return folder;
}


// Owns one engine and its display for the length of a test. Lookups go by object name, and input
// is queued on the display and takes effect as the engine steps, so each input method steps frames
// itself before it returns.
class SearchSceneSession {
public:
    // The order matters: the store and the display are in place before the first scene is built,
    // and the build list is set before a scene is loaded by name. The name must be one of the two
    // listed below.
    SearchSceneSession(const std::filesystem::path& dataFolder, int width, int height, const std::string& first) : width(width), height(height) {
        test = std::make_unique<engine::testing::TestEngine>(engine::testing::TestEngineOptions{.dataPath = dataFolder.string()});
        engine::Engine& e = test->Get();
        e.App().SetPersistentDataPath(dataFolder.string());
        e.SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(dataFolder));
        engine::DisplayOptions options;
        options.width = width;
        options.height = height;
        display = engine::Display::Create(e, options);
        e.Scenes().SetBuildList({{game::scenes::MENU_SCENE,
                                  [](engine::Scene& scene) {
                                      game::scenes::BuildMainMenuScene(scene);
                                      // Added to the scene after the menu's own builder has run.
                                      game::scenes::AddProfileButtons(scene);
                                  }},
                                 {"PatternRecognition", game::scenes::BuildPatternRecognitionScene}});
        e.Scenes().LoadScene(first);
        // Gives the loaded scene a few frames, so that a test can look up objects at once.
        test->StepFrames(3);
    }

    engine::testing::TestEngine& Test() { return *test; }
    engine::Engine& Engine() { return test->Get(); }
    engine::Display& Screen() { return *display; }
    // A square screen counts as portrait.
    bool Landscape() const { return width > height; }

    // "a/b": an object named a anywhere, then the path b below it.
    engine::SceneObject* Find(const std::string& path) const {
        const std::size_t slash = path.find('/');
        // Without a slash the length is npos and this is the whole path. "Panel/Row/Ok" gives
        // "Panel" here and looks for "Row/Ok" below it.
        const std::string first = path.substr(0, slash);
        for (engine::SceneObject* object : test->Get().Scenes().AllObjects()) {
            // Objects on their way out can still be listed, and a lookup must not return one.
            if (object->Name() != first || object->IsBeingDestroyed()) continue;
            if (slash == std::string::npos) return object;
            // A same-named object without the rest of the path does not end the search; the next
            // one is tried.
            if (engine::SceneObject* below = object->FindPath(path.substr(slash + 1))) return below;
        }
        return nullptr;
    }
    // For objects a test relies on: a missing one throws with its path instead of handing back
    // null.
    engine::SceneObject& Get(const std::string& path) const {
        engine::SceneObject* found = Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    // False both for a missing object and for one hidden by itself or by a parent.
    bool Shown(const std::string& path) const {
        engine::SceneObject* found = Find(path);
        return found && found->ActiveInHierarchy();
    }
    void Tap(const std::string& path) {
        engine::SceneObject& object = Get(path);
        // Records a failure but goes on, so the tap still lands at the object's centre.
        if (!object.ActiveInHierarchy()) ADD_FAILURE() << path << " is hidden";
        TapAt(object.Transform().WorldRect().Center());
    }
    // Press and release fall in separate steps, so the app sees the pointer held for a frame; two
    // more frames follow the release.
    void TapAt(engine::Vec2 point) {
        display->Input().QueuePointerDown(point);
        test->Step();
        display->Input().QueuePointerUp(point);
        test->StepFrames(2);
    }
    // The tap comes first so that the field is being edited when the text arrives, and Return
    // follows in a later step than the text.
    void Type(const std::string& path, const std::string& text) {
        Tap(path);
        display->Input().QueueText(text);
        test->Step();
        display->Input().QueueKeyPress(engine::Key::Return);
        test->StepFrames(2);
    }
    std::string TextOf(const std::string& path) const {
        engine::SceneObject& object = Get(path);
        // The field is asked first, so an object with both components gives the typed value. One
        // with neither gives an empty string, the same as an empty text.
        if (auto* field = object.GetComponent<engine::InputField>()) return field->GetText();
        if (auto* text = object.GetComponent<engine::Text>()) return text->Content();
        return "";
    }
    // Lets 0.2 seconds pass before drawing. The size is part of the name, as in
    // "menu-1280x720.png", so runs at different sizes keep separate pictures. Returns the file
    // name without its folder, even when saving failed.
    std::string Shot(const std::string& name) {
        test->StepSeconds(0.2f);
        const std::string file = name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        const std::filesystem::path path = SearchShotFolder() / file;
        EXPECT_TRUE(display->SaveScreenshot(path.string()));
        return file;
    }

private:
    int width, height;
    std::unique_ptr<engine::testing::TestEngine> test;
    // Declared after the engine it was created from, so it is destroyed first.
    std::unique_ptr<engine::Display> display;
};

}  // namespace fixture

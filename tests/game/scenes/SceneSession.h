// What the scene tests share: a test engine with a durable store in a folder, a headless display of
// a chosen size, and lookups, taps and typing that go through the real display input and pointer
// routing. AppSession and SearchSceneSession add the scenes each one starts with.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/game/scenes/SettingsPanelForTests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace fixture {

class SceneSession {
public:
    engine::testing::TestEngine& Test() { return *test; }
    engine::Engine& Engine() { return test->Get(); }
    engine::Display& Screen() { return *display; }

    // "a/b": an object named a anywhere, then the path b below it.
    engine::SceneObject* Find(const std::string& path) const {
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (engine::SceneObject* object : test->Get().Scenes().AllObjects()) {
            if (object->Name() != first || object->IsBeingDestroyed()) continue;
            if (slash == std::string::npos) return object;
            if (engine::SceneObject* below = object->FindPath(path.substr(slash + 1))) return below;
        }
        return nullptr;
    }
    engine::SceneObject& Get(const std::string& path) const {
        engine::SceneObject* found = Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    bool Shown(const std::string& path) const {
        engine::SceneObject* found = Find(path);
        return found && found->ActiveInHierarchy();
    }
    void Tap(const std::string& path) {
        engine::SceneObject& object = Get(path);
        if (!object.ActiveInHierarchy()) ADD_FAILURE() << path << " is hidden";
        TapAt(object.Transform().WorldRect().Center());
    }
    void TapAt(engine::Vec2 point) {
        display->Input().QueuePointerDown(point);
        test->Step();
        display->Input().QueuePointerUp(point);
        test->StepFrames(2);
    }
    // Taps the field and types the text, without ending the editing.
    void TypeText(const std::string& path, const std::string& text) {
        Tap(path);
        display->Input().QueueText(text);
        test->Step();
    }
    std::string TextOf(const std::string& path) const {
        engine::SceneObject& object = Get(path);
        if (auto* field = object.GetComponent<engine::InputField>()) return field->GetText();
        if (auto* text = object.GetComponent<engine::Text>()) return text->Content();
        return "";
    }
    void Seconds(float seconds) { test->StepSeconds(seconds); }
    // For sessions that open a scene directly, without the start-up scene.
    void AddSettingsPanel() { fixture::AddSettingsPanel(test->Get()); }
    std::string ActiveScene() const {
        engine::Scene* active = test->Get().Scenes().ActiveScene();
        return active ? active->Name() : "";
    }

protected:
    SceneSession(const std::filesystem::path& dataFolder, int width, int height) {
        test = std::make_unique<engine::testing::TestEngine>(
            engine::testing::TestEngineOptions{.dataPath = dataFolder.string()});
        engine::Engine& e = test->Get();
        e.App().SetPersistentDataPath(dataFolder.string());
        e.SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(dataFolder));
        engine::DisplayOptions options;
        options.width = width;
        options.height = height;
        display = engine::Display::Create(e, options);
    }

    std::unique_ptr<engine::testing::TestEngine> test;
    std::unique_ptr<engine::Display> display;
};

}  // namespace fixture

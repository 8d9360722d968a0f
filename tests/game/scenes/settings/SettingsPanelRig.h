// The settings panel as the start-up scene builds it, in a test engine with a headless display, an
// upload hub (its optional panel templates and credits set by the test), the audio control and the
// test push. The test can store keys and set the frame time before the panel's first frame.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioControl.h"
#include "framework/data/DataController.h"
#include "framework/data/DummyPush.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "game/scenes/settings/SettingsPanelScreen.h"
#include "tests/game/scenes/SettingsPanelForTests.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <memory>

namespace fixture {

class SettingsPanelRig {
public:
    using Before = std::function<void(framework::DataController&, engine::testing::TestEngine&)>;

    explicit SettingsPanelRig(const Before& before = {}, float frameTime = 1.0f / 60.0f)
        : test({frameTime, 1, temp.Path().string()}) {
        display = engine::Display::Create(test.Get());
        game::scenes::RegisterSettingsTemplates(test->Templates());
        engine::SceneObject& hubObject = test.CreateObject("hub");
        {
            engine::ConstructionScope scope(test->Lifecycles());
            hub = &hubObject.AddComponent<framework::DataController>();
            audio = &hubObject.AddComponent<framework::AudioControl>();
            hubObject.AddComponent<framework::DummyPush>();
        }
        if (before) before(*hub, test);
        AddSettingsPanel(test.Get());
        panel = framework::CorvelSettingsPanel::instance.Get();
        test.Step();
    }

    framework::CorvelSettingsPanel& Panel() { return *panel; }
    engine::PreferenceStore& Prefs() { return test->Prefs(); }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    std::string GraphicsLabel() { return panel->graphicsText ? panel->graphicsText->Content() : ""; }

    support::TempDir temp;
    engine::testing::TestEngine test;
    std::unique_ptr<engine::Display> display;
    framework::DataController* hub = nullptr;
    framework::AudioControl* audio = nullptr;
    framework::CorvelSettingsPanel* panel = nullptr;
};

}  // namespace fixture

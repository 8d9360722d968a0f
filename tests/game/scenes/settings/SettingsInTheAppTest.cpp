// The settings in the running app: the first start's volumes, the music slider that changes what
// is heard at once, one panel for the whole run, and a scene opened without the start-up scene.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "framework/audio/AudioControl.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "tests/game/scenes/AppSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using fixture::AppSession;
using framework::CorvelSettingsPanel;

// A student who finished onboarding before: the app goes straight to the menu.
void Onboarded(const std::filesystem::path& data) {
    // The session is closed when this function returns, so the test's own session finds the key
    // already stored in the folder.
    AppSession first(data);
    first.Engine().Prefs().SetInt("StartupComplete", 1);
}

// Taps the slider at a fraction of its track (the track is inset by half a handle).
void TapSliderAt(AppSession& app, const std::string& path, float fraction) {
    const engine::Rect rect = app.Get(path).Transform().WorldRect();
    // The 28 is in the slider's own units, and the world height over the local height converts it
    // to the screen. At a scale of 1, a slider 400 wide has a track of 400 - 56 = 344, and a
    // fraction of 0.25 lands at 28 + 86 = 114 from its left edge. At twice the scale the inset
    // becomes 56.
    const float inset = 28 * rect.height / app.Get(path).Transform().Size().y;
    app.TapAt({rect.x + inset + fraction * (rect.width - 2 * inset), rect.y + rect.height / 2});
}

TEST(SettingsInTheApp, TheFirstStartStoresFullVolumesAndTheSlidersShowThem) {
    support::TempDir data;
    // The folder is empty, so this is a true first start; the -1 fallbacks below would show a
    // volume that was not stored.
    AppSession app(data.Path());
    EXPECT_EQ(app.Engine().Prefs().GetFloat("MusicVolume", -1), 1);
    EXPECT_EQ(app.Engine().Prefs().GetFloat("SoundVolume", -1), 1);
    CorvelSettingsPanel& panel = *CorvelSettingsPanel::instance;
    EXPECT_EQ(panel.musicSlider->Value(), 1);
    EXPECT_EQ(panel.fxSlider->Value(), 1);
    EXPECT_EQ(framework::AudioControl::instance->MusicVolume(), 1);
    EXPECT_EQ(framework::AudioControl::instance->FxVolume(), 1);
    EXPECT_EQ(panel.idText->Content(), "ID: device-under-test");
}

TEST(SettingsInTheApp, TheMusicSliderStoresItsValueAtOnceAndChangesTheMusicButNotTheEffects) {
    support::TempDir data;
    Onboarded(data.Path());
    AppSession app(data.Path());
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Seconds(0.5f);
    engine::AudioSource& music = *app.Get("menuMusic").GetComponent<engine::AudioSource>();
    engine::AudioSource& click = *app.Get("clickSound").GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music.IsPlaying()) << "the menu plays its loop";
    EXPECT_EQ(music.Volume(), 1);

    app.Tap("settingsButton");
    app.Seconds(0.3f);
    app.Tap("audioButton");
    // A tap may miss the exact fraction by a little, so 0.25 is checked loosely. The stored value
    // then serves as the exact number that the playing source and the audio control must share.
    TapSliderAt(app, "musicSlider", 0.25f);
    const float stored = app.Engine().Prefs().GetFloat("MusicVolume", -1);
    EXPECT_NEAR(stored, 0.25f, 0.03f);
    EXPECT_FLOAT_EQ(music.Volume(), stored);
    EXPECT_FLOAT_EQ(framework::AudioControl::instance->MusicVolume(), stored);
    // The click sound still at 1 shows that the music slider reaches music sources only.
    EXPECT_EQ(click.Volume(), 1) << "an effects source is untouched";
    EXPECT_EQ(app.Engine().Prefs().GetFloat("SoundVolume", -1), 1);

    TapSliderAt(app, "fxSlider", 0.5f);
    EXPECT_NEAR(click.Volume(), 0.5f, 0.03f);
    // The other direction: moving the effects slider leaves the music where the first tap put it.
    EXPECT_FLOAT_EQ(music.Volume(), stored);
}

// The graphics switch answers a tap as a switch does: on the knob or the middle it goes to the
// other end; on the far end it goes there once.
TEST(SettingsInTheApp, ATapOnTheGraphicsSwitchFlipsIt) {
    support::TempDir data;
    Onboarded(data.Path());
    AppSession app(data.Path());
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Tap("settingsButton");
    app.Seconds(0.3f);
    app.Tap("optionsButton");
    engine::Slider& graphics = *CorvelSettingsPanel::instance->graphicsSlider;
    ASSERT_EQ(graphics.Value(), 1);
    // The switch starts at 1, and each tap builds on the one before. The tap at 1.0 hits the knob
    // and flips to 0, the one at 0.0 hits the knob there and flips to 1, and two taps in the
    // middle go to 0 and back to 1. The next at 0.0 is on the far end and goes to 0, the same spot
    // again is now the knob and gives 1, and the last at 1.0 gives 0.
    const struct {
        float at;
        float expected;
    } taps[] = {{1.0f, 0}, {0.0f, 1}, {0.5f, 0}, {0.5f, 1}, {0.0f, 0}, {0.0f, 1}, {1.0f, 0}};
    for (const auto& tap : taps) {
        TapSliderAt(app, "graphicsSlider", tap.at);
        app.Test().StepFrames(2);
        EXPECT_EQ(graphics.Value(), tap.expected) << "tap at " << tap.at;
        // The store must follow every flip, not just the last one.
        EXPECT_EQ(app.Engine().Prefs().GetInt("GraphicsMode", -1), static_cast<int>(tap.expected)) << "tap at " << tap.at;
    }
}

TEST(SettingsInTheApp, ASecondPanelFromAReloadedStartUpSceneRemovesItselfAndTheFirstKeepsListening) {
    support::TempDir data;
    Onboarded(data.Path());
    AppSession app(data.Path());
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    // Kept as a plain address, only to compare later which of the two panels stayed.
    CorvelSettingsPanel* first = CorvelSettingsPanel::instance.Get();
    const std::size_t listeners = CorvelSettingsPanel::MusicAudioToggleEvent.SubscriberCount();
    // Additive loading adds the start-up scene beside the menu, so the first panel is still alive
    // when the second one appears.
    app.Engine().Scenes().LoadScene(0, engine::LoadMode::Additive);
    // The extra panel needs frames to notice the first one and be removed.
    app.Test().StepFrames(3);
    int panels = 0;
    // Inactive objects are searched as well, so a second panel that was merely hidden would still
    // be counted.
    for (engine::SceneObject* object : app.Engine().Scenes().AllObjects(engine::Inactive::Include))
        panels += object->GetComponent<CorvelSettingsPanel>() != nullptr;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(CorvelSettingsPanel::instance.Get(), first);
    // An unchanged count means that the removed panel left no listener behind and that the first
    // one is still connected.
    EXPECT_EQ(CorvelSettingsPanel::MusicAudioToggleEvent.SubscriberCount(), listeners);
    CorvelSettingsPanel::SetMusicToggle(0.4f);
    EXPECT_FLOAT_EQ(app.Engine().Prefs().GetFloat("MusicVolume"), 0.4f);
    EXPECT_FLOAT_EQ(framework::AudioControl::instance->MusicVolume(), 0.4f);
}

TEST(SettingsInTheApp, OpeningTheMenuFirstRestartsTheAppFromTheStartUpScene) {
    // A bare engine is used instead of an app session, so that the menu can be loaded first, with
    // no settings panel yet made.
    engine::testing::TestEngine test;
    test->Prefs().SetInt("StartupComplete", 1);
    game::scenes::InstallGameScenes(test.Get());
    test->Scenes().LoadScene(game::scenes::MENU_SCENE);
    test.StepFrames(2);
    EXPECT_TRUE(test.Logs().Contains("No settings panel: the scene was opened without the start-up scene. Restarting."));
    // Gives the restart at most 600 steps to come back to the menu. The active scene is tested for
    // null first, as there may be none between unloading and loading; if the steps run out, the
    // checks below report it.
    for (int i = 0; i < 600 && !(test->Scenes().ActiveScene() && test->Scenes().ActiveScene()->Name() == "Menu"); ++i)
        test.Step();
    EXPECT_TRUE(test.Logs().Contains("All scenes have been unloaded"));
    ASSERT_TRUE(test->Scenes().ActiveScene());
    EXPECT_EQ(test->Scenes().ActiveScene()->Name(), "Menu");
    EXPECT_TRUE(CorvelSettingsPanel::instance) << "the start-up scene ran and made the settings panel";
    // A second such line would mean that the menu restarts the app again each time it is entered,
    // without end.
    EXPECT_EQ(test.Logs().Count("Restarting."), 1u) << "the menu entered from the start-up scene stays";
}

}  // namespace

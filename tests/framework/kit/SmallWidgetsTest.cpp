// The small widgets and button utilities of the interface kit, as one table of their edge cases,
// plus the ones that run over time: the tap counter, the loading line, the tip and the spinner.
#include "framework/kit/CheckTapCount.h"
#include "framework/kit/LoadingAnimation.h"
#include "framework/kit/NowLoadingAnim.h"
#include "framework/kit/TipController.h"
#include "framework/scenes/UIUtilities.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "framework/audio/AudioControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using framework::UIUtilities;

// GoogleTest builds a new fixture object for each test, so each one starts with an engine of its
// own.
class SmallWidgets : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
};

// One engine, one audio control and one target serve the whole table, and the rows run from top to
// bottom. A row therefore sets the state it starts from inside its own act, such as hiding the
// target before asking for it to be shown. Only the preferences are cleared between rows; the
// clock, the list of opened links and the log carry over.
TEST_F(SmallWidgets, TheUtilitiesForwardAsTheirTableSays) {
    auto& control = test.CreateObject("audio").AddComponent<framework::AudioControl>();
    engine::SceneObject& target = test.CreateObject("target");
    engine::Clock& clock = test->Time();
    engine::Application& app = test->App();
    struct Case {
        const char* what;
        std::function<void()> act;
        // Read after act has finished. A row that has already checked its result inside act just
        // returns true here.
        std::function<bool()> holds;
    };
    // The first two rows show that the pause switch goes by whether the scale is zero: 0.5 becomes
    // 0, and 0 becomes 1. The slower speed of 0.5 is not restored.
    const Case cases[] = {
        {"pause at a time scale of 0.5 stops the game", [&] { clock.SetTimeScale(0.5f); UIUtilities::SwitchOnPause(); },
         [&] { return clock.TimeScale() == 0; }},
        {"pause at 0 starts it again", [&] { clock.SetTimeScale(0); UIUtilities::SwitchOnPause(); },
         [&] { return clock.TimeScale() == 1; }},
        {"a visible object is hidden", [&] { target.SetActive(true); UIUtilities::SwitchOnActiveObject(&target); },
         [&] { return !target.ActiveSelf(); }},
        {"a hidden object is shown", [&] { target.SetActive(false); UIUtilities::SwitchOnActiveObject(&target); },
         [&] { return target.ActiveSelf(); }},
        {"no object is no change", [] { UIUtilities::SwitchOnActiveObject(nullptr); }, [] { return true; }},
        {"the sound switch flips", [] { UIUtilities::SetSoundOn(); UIUtilities::SwitchOnSound(); },
         [&] { return !control.GetIsSoundOn(); }},
        {"the music switch flips twice back on", [] { UIUtilities::SetMusicOff(); UIUtilities::SwitchOnMusic(); },
         [&] { return control.GetIsMusicOn(); }},
        {"music off is stored", [] { UIUtilities::SetMusicOff(); },
         [&] { return engine::Engine::Current().Prefs().GetInt("Music", 1) == 0; }},
        {"a volume in range is stored", [] { EXPECT_TRUE(UIUtilities::SetSoundVolume(0.5f)); },
         [] { return engine::Engine::Current().Prefs().GetFloat("SoundVolume") == 0.5f; }},
        {"a volume out of range is refused", [] { EXPECT_FALSE(UIUtilities::SetMusicVolume(3)); },
         [] { return !engine::Engine::Current().Prefs().HasKey("MusicVolume"); }},
        {"a link is opened", [] { UIUtilities::OpenLink("https://example.org/help"); },
         [&] { return !app.OpenedUrls().empty() && app.OpenedUrls().back() == "https://example.org/help"; }},
        {"a link that could start a program is refused", [&] {
             // An earlier row has already opened a link, so the list is not empty. A refusal shows
             // only as an unchanged length, which has to be measured on both sides of the call.
             const std::size_t before = app.OpenedUrls().size();
             UIUtilities::OpenLink("file:///bin/sh");
             EXPECT_EQ(app.OpenedUrls().size(), before);
         }, [] { return true; }},
        {"a platform link opens the text before its first space",
         [] { UIUtilities::OpenPlatformLink("https://example.org/app Get the app"); },
         [&] { return app.OpenedUrls().back() == "https://example.org/app"; }},
        {"a platform link without a space opens the whole text",
         [] { UIUtilities::OpenPlatformLink("https://example.org/whole"); },
         [&] { return app.OpenedUrls().back() == "https://example.org/whole"; }},
        {"quitting asks the app to quit", [] { UIUtilities::ExitApp(); }, [&] { return app.QuitRequested(); }},
        {"a scene load without a scene controller only warns", [] { UIUtilities::LoadScene("Menu"); },
         [&] { return test.Logs().Contains("LoadScene: there is no SceneController in this run."); }},
    };
    for (const Case& c : cases) {
        // Clearing the store first means that a value found by holds was written by that row's own
        // act, and that a missing key, as for the refused volume, was not left missing or present
        // by an earlier row.
        test->Prefs().DeleteAll();
        c.act();
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

TEST_F(SmallWidgets, NineTapsWithinTwoSecondsShowTheDebugLineOnceAndALateTapStartsAgain) {
    auto& counter = test.CreateObject("counter").AddComponent<framework::CheckTapCount>();
    // Each tap is followed by 0.1 s, so the ninth comes 0.8 s after the first and the loop ends at
    // about 0.9 s.
    for (int tap = 0; tap < 9; ++tap) {
        counter.Count();
        test.StepSeconds(0.1f);
    }
    EXPECT_EQ(test.Logs().Count("Show Debug Panel"), 1u);
    // Reaching nine logs the line but does not reset the count; only the end of the two seconds
    // does that.
    EXPECT_EQ(counter.countNum, 9);
    // 0.9 s and 1.5 s make 2.4 s since the first tap, past the two-second limit, so the series has
    // ended without another tap.
    test.StepSeconds(1.5f);
    EXPECT_FALSE(counter.hasCountStarted);
    EXPECT_EQ(counter.countNum, 0);
    counter.Count();
    EXPECT_EQ(counter.countNum, 1) << "a tap 2 s after the first starts a new series";
}

TEST_F(SmallWidgets, TheLoadingLineCyclesItsDotsAndTheSpinnerTurnsEachFrame) {
    engine::SceneObject& line = test.CreateObject("line");
    {
        // The text and the widget are added inside one construction scope, so both are in place
        // when it ends.
        engine::ConstructionScope scope(test->Lifecycles());
        line.AddComponent<engine::Text>().SetText("Now Loading.");
        line.AddComponent<framework::NowLoadingAnim>();
    }
    std::vector<std::string> seen;
    // Four steps take the line past its wrap: one dot grows to two, then three, falls back to one
    // and grows to two again.
    for (int step = 0; step < 4; ++step) {
        test.StepSeconds(framework::NowLoadingAnim::STEP_SECONDS);
        seen.push_back(line.GetComponent<engine::Text>()->Content());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Now Loading..", "Now Loading...", "Now Loading.", "Now Loading.."}));

    engine::SceneObject& spinner = test.CreateObject("spinner");
    auto& spin = spinner.AddComponent<framework::LoadingAnimation>();
    spin.rotationSpeed = 90;
    spin.spinEveryFrame = false;
    // No frame is stepped between the calls, so the speed acts here as degrees per call: two calls
    // of 90 give 180.
    spin.LoadingRotation();
    spin.LoadingRotation();
    EXPECT_FLOAT_EQ(spinner.Transform().rotation, 180);
    // Three more calls reach 180 + 270 = 450, which is stored as 450 - 360 = 90.
    for (int i = 0; i < 3; ++i) spin.LoadingRotation();
    EXPECT_FLOAT_EQ(spinner.Transform().rotation, 90) << "kept within one turn";
}

TEST_F(SmallWidgets, ATipIsOneOfTheListAndEveryTipCanComeUp) {
    std::set<std::string> shown;
    const std::vector<std::string> tips{"one", "two", "three"};
    // Forty separate objects each pick once. If the picks are even and independent, the chance
    // that one of the three tips never appears is about 3 * (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject& object = test.CreateObject("tip" + std::to_string(i));
        {
            engine::ConstructionScope scope(test->Lifecycles());
            object.AddComponent<engine::Text>().SetText("before");
            object.AddComponent<framework::TipController>().tips = tips;
        }
        test.Step();
        shown.insert(object.GetComponent<engine::Text>()->Content());
    }
    // Comparing the whole set also proves that each object replaced its text, since one left alone
    // would add "before".
    EXPECT_EQ(shown, (std::set<std::string>{"one", "two", "three"}));
    engine::SceneObject& empty = test.CreateObject("empty");
    {
        engine::ConstructionScope scope(test->Lifecycles());
        empty.AddComponent<engine::Text>().SetText("kept");
        // With no tips in the list there is nothing to pick, and the text must stay as it was.
        empty.AddComponent<framework::TipController>();
    }
    test.Step();
    EXPECT_EQ(empty.GetComponent<engine::Text>()->Content(), "kept");
}

TEST_F(SmallWidgets, AReversedAnimationRunsBackToItsStartAtTwiceItsSpeed) {
    engine::SceneObject& object = test.CreateObject("animated");
    auto& player = object.AddComponent<engine::AnimationPlayer>();
    player.AddState("Grow", [&object] { return std::vector<engine::Tween>{engine::Tween::Position(object, {0, 0}, {100, 0}, 1)}; });
    player.Play("Grow");
    // The tween lasts 1 s, so 1.1 s carries it past its end, where it stops at 100.
    test.StepSeconds(1.1f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.x, 100);
    UIUtilities::Reverseanim(&object);
    EXPECT_EQ(player.GetFloat(engine::AnimationPlayer::SPEED), -2);
    // At a speed of -2, 0.25 s undoes half of the one-second tween, from 100 to about 50. One
    // frame of 1/60 s moves about 3.3 units at this speed, so the tolerance of 4 allows for one
    // frame either way.
    test.StepSeconds(0.25f);
    EXPECT_NEAR(object.Transform().anchoredPosition.x, 50, 4);
    // In total 0.55 s at double speed is 1.1 s of tween, more than its length, so it must stop at
    // 0 and not run below it.
    test.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(object.Transform().anchoredPosition.x, 0);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace

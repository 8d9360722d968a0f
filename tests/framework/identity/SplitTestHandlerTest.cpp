/*
 * Checks the A/B group switch with real pointer input, then the storing, resetting and restoring
 * of the group. The slider value, handle colour and letter must always agree, so a shared helper
 * compares the three together. Moving the switch changes the display only; `SubmitSplit` writes
 * the preference and `ResetSplit` removes it. A pointer release flips the switch only if the same
 * press has not already moved it, and the tap and drag tests cover both sides of that rule.
 */
#include "framework/identity/SplitTestHandler.h"

#include "engine/store/PreferenceStore.h"
#include "framework/identity/PlayerInfo.h"
#include "tests/framework/StartUpRig.h"

#include <gtest/gtest.h>

namespace {

using framework::SplitTestHandler;

class SplitTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    std::unique_ptr<fixture::StartUpRig> rig;

    void Start(const char* stored = nullptr) {
        if (stored) test->Prefs().SetString("SplitTest", stored);
        rig = std::make_unique<fixture::StartUpRig>(test);
        test.Step();
        rig->startUp->ShowStartUp(false);
        rig->startUp->ShowSplitPanel();
        test.StepSeconds(0.3f);  // the card slides in
    }
    SplitTestHandler& Entry() { return *rig->split; }
    // Maps a fraction of the slider's width to a point at half its height. The rectangle is read
    // on each call, so the point follows the slider's current place on screen.
    engine::Vec2 Point(float fraction) {
        const engine::Rect r = Entry().abSlider->Object().Transform().WorldRect();
        return {r.x + r.width * fraction, r.y + r.height * 0.5f};
    }
    // A tap over two frames, or a fast one whose press and release both come inside one frame.
    void Tap(float fraction, bool oneFrame = false) {
        rig->display->Input().QueuePointerDown(Point(fraction));
        if (!oneFrame) test.Step();
        rig->display->Input().QueuePointerUp(Point(fraction));
        test.StepFrames(2);
    }
    void Expect(float value, const engine::Color& colour, const char* text) {
        EXPECT_EQ(Entry().abSlider->Value(), value);
        EXPECT_EQ(Entry().abHandle->GetColor(), colour);
        EXPECT_EQ(Entry().abText->Content(), text);
    }
};

TEST_F(SplitTest, ATapFlipsTheSwitchAndTheHandleColourFollows) {
    Start();
    Expect(0, Entry().lightBlue, "A");
    // Each tap lands on the end where the handle already is, 0.1 for value 0 and 0.9 for value 1.
    // The press itself changes nothing, so the release does the flipping.
    Tap(0.1f);
    Expect(1, Entry().lightRed, "B");
    Tap(0.9f);
    Expect(0, Entry().lightBlue, "A");
    Tap(0.1f, true);  // a press and release inside one frame is a tap too
    Expect(1, Entry().lightRed, "B");
    Tap(0.9f, true);
    Expect(0, Entry().lightBlue, "A");
    EXPECT_FALSE(test->Prefs().HasKey("SplitTest"));
}

TEST_F(SplitTest, ADragSetsTheValueAndTheReleaseDoesNotFlipItBack) {
    Start();
    rig->display->Input().QueuePointerDown(Point(0.1f));
    test.Step();
    // The moves carry the value from 0 to 1 during the press. If the release flipped as well, the
    // switch would end on A again.
    for (float f : {0.3f, 0.6f, 0.95f}) {
        rig->display->Input().QueuePointerMove(Point(f));
        test.Step();
    }
    rig->display->Input().QueuePointerUp(Point(0.95f));
    test.StepFrames(2);
    Expect(1, Entry().lightRed, "B");
    EXPECT_FALSE(Entry().valueChanged) << "no change is left over from the drag";
    // The next tap flips the switch as any tap does.
    Tap(0.9f);
    Expect(0, Entry().lightBlue, "A");
    // A press that lands on the other end moves the switch there, and is not flipped either.
    Tap(0.95f);
    Expect(1, Entry().lightRed, "B");
}

TEST_F(SplitTest, SubmittingStoresTheShownGroupAndResetForgetsIt) {
    Start();
    Entry().SubmitSplit();
    EXPECT_EQ(test->Prefs().GetString("SplitTest"), "A");
    EXPECT_EQ(rig->VisiblePanel(), "splitSuccess");
    EXPECT_EQ(Entry().settingsText->Content(), "A");
    EXPECT_TRUE(Entry().settingsTick->ActiveSelf());
    EXPECT_TRUE(Entry().resetButton->ActiveSelf());

    Entry().DisplayB();
    Entry().SubmitSplit();
    EXPECT_EQ(test->Prefs().GetString("SplitTest"), "B");
    Entry().ResetSplit();
    EXPECT_FALSE(test->Prefs().HasKey("SplitTest"));
    EXPECT_EQ(rig->VisiblePanel(), "splitReset");
    EXPECT_EQ(Entry().settingsText->Content(), "-");
    EXPECT_FALSE(Entry().settingsTick->ActiveSelf());
    // The display falls back to A after a reset although no group is stored, which is why
    // `GetSplitTest` gives a dash and not "A".
    Expect(0, Entry().lightBlue, "A");
    EXPECT_EQ(framework::PlayerInfo::GetSplitTest(), "-");
}

// Only a stored "B" selects B; "C" and an empty string both show A. The settings row repeats the
// stored text unchanged, and even an empty one earns the tick.
TEST_F(SplitTest, TheStoredGroupIsShownOnTheFirstFrameAndAfterResetInputs) {
    struct Case {
        const char* stored;
        float value;
        const char* shown;
    } cases[] = {{"B", 1, "B"}, {"A", 0, "A"}, {"C", 0, "A"}, {"", 0, "A"}};
    for (const Case& c : cases) {
        engine::testing::TestEngine local;
        local->Prefs().SetString("SplitTest", c.stored);
        fixture::StartUpRig localRig(local);
        local.Step();
        auto& entry = *localRig.split;
        EXPECT_EQ(entry.abSlider->Value(), c.value) << c.stored;
        EXPECT_EQ(entry.abText->Content(), c.shown) << c.stored;
        EXPECT_EQ(entry.settingsText->Content(), c.stored) << c.stored;
        EXPECT_TRUE(entry.settingsTick->ActiveSelf());
        // Moves the display off the stored group so that `ResetInputs` has something to undo: a
        // stored "B" is left on A, the others on B.
        entry.DisplayA();
        if (std::string(c.stored) != "B") entry.DisplayB();
        localRig.startUp->ResetInputs();
        EXPECT_EQ(entry.abText->Content(), c.shown) << c.stored;
    }
}

}  // namespace

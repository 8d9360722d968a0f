/*
 * Drives the start-up screen and checks which panel and buttons it shows, when it hands over to
 * the menu scene, and how it can be dismissed. The first-frame decision is tested by itself as a
 * table, without an engine; the other tests share a fixture that builds the screen in a rig. Most
 * of them store any preferences first and then call Start, because the screen reads them as it
 * starts up. From there they call the screen's own methods and step time, since scene loads, the
 * card's slide and the art's exit take several frames.
 */
#include "framework/startup/StartUp.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/AnimationPlayer.h"
#include "framework/base/LocalTime.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/kit/CanvasResizeListener.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/framework/StartUpRig.h"

#include <gtest/gtest.h>

namespace {

using framework::Platform;
using framework::StartUp;
using Action = framework::StartUpDecision::Action;

// The platform is judged first: the Apple and Google rows give a warning whatever is stored or
// pre-filled, and log nothing. Outside the browser only completion counts. In the remaining
// browsers a finished start-up goes on to the game unless pre-fill data differs from the stored
// data, and an unfinished one asks the question without comparing.
TEST(StartUpDecision, TheFirstFrameTable) {
    struct Case {
        Platform platform;
        bool complete;
        const char* prefillClass;
        const char* prefillName;
        Action action;
        std::vector<std::string> logs;
    } cases[] = {
        {Platform::WebGLIPad, true, "", "", Action::AppleWarning, {}},
        {Platform::WebGLIPhone, false, "ABC", "", Action::AppleWarning, {}},
        {Platform::WebGLChromeOS, true, "", "", Action::GoogleWarning, {}},
        {Platform::WebGLAndroid, false, "", "sam", Action::GoogleWarning, {}},
        {Platform::NotWebGL, true, "", "", Action::GameStart, {}},
        {Platform::NotWebGL, false, "", "", Action::Question, {}},
        {Platform::WebGLUnknown, true, "", "", Action::GameStart, {"No prefill data in URL"}},
        {Platform::WebGLWindows, true, "ABC", "sam", Action::GameStart,
         {"Prefill data exists in URL", "Prefill data same as save data"}},
        {Platform::WebGLMacOS, true, "ABC", "max", Action::Question,
         {"Prefill data exists in URL", "Prefill data different to save data"}},
        // An absent pre-fill value differs even from a stored "".
        {Platform::WebGLLinux, true, "ABC", "", Action::Question,
         {"Prefill data exists in URL", "Prefill data different to save data"}},
        {Platform::WebGLLinux, false, "", "", Action::Question, {"Start up has not been shown, showing now"}},
        {Platform::WebGLWindows, false, "ABC", "sam", Action::Question, {"Start up has not been shown, showing now"}},
    };
    for (const Case& c : cases) {
        // The stored class is "ABC" for each row, so the name makes the difference. A row with a
        // pre-filled name is compared with a stored "sam": "sam" matches and "max" does not. A row
        // without one has "" stored.
        const std::string storedName = std::string(c.prefillName).empty() ? "" : "sam";
        const auto decision = StartUp::DecideFirstFrame(c.platform, c.complete, c.prefillClass, c.prefillName, "ABC",
                                                        storedName);
        EXPECT_EQ(decision.action, c.action) << static_cast<int>(c.platform) << " " << c.complete;
        EXPECT_EQ(decision.logs, c.logs) << static_cast<int>(c.platform) << " " << c.complete;
    }
}

class StartUpTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    // Held by pointer because it is built only in Start, after a test has written its preferences.
    // It is declared after the engine and so destroyed before it, while the objects it refers to
    // still exist.
    std::unique_ptr<fixture::StartUpRig> rig;
    std::vector<std::string> loaded;

    void SetUp() override {
        std::vector<engine::SceneBuildEntry> list;
        // These scenes build nothing and only record their name, so the list shows both that a
        // load happened and how often.
        for (const char* name : {"StartUpScene", "MenuScene"})
            list.push_back({name, [this, name](engine::Scene&) { loaded.push_back(name); }});
        test->Scenes().SetBuildList(std::move(list));
    }
    // False for an object that is hidden and also for one that has been destroyed, so it is safe
    // to ask about either.
    StartUp& Screen() { return *rig->startUp; }
    void Start(int width = 1280, int height = 720) {
        rig = std::make_unique<fixture::StartUpRig>(test, width, height);
        // The exit states have no tweens. They only give the screen a state to play by name, which
        // a test can read back later.
        auto addArt = [](engine::SceneObject& art, const char* state) {
            art.AddComponent<engine::AnimationPlayer>().AddState(state, [] { return std::vector<engine::Tween>{}; });
        };
        addArt(*Screen().foregroundPanel, "ForegroundOut");
        addArt(*Screen().backgroundPanel, "BackgroundOut");
        // The first step lets the screen make its first-frame decision, so the tests begin with a
        // panel already chosen.
        test.Step();
    }
    bool Shown(const StartUp::ObjectRef& object) { return object && object->ActiveSelf(); }
    bool BlurOn() { return Screen().myBlur->Enabled(); }
};

// With nothing stored, start-up is unfinished: the screen cannot be dismissed and offers Back and
// Skip in place of Cancel.
TEST_F(StartUpTest, AFreshInstallOpensTheQuestionWithBackAndSkipAndNoBlur) {
    Start();
    EXPECT_EQ(rig->VisiblePanel(), "classQuestion");
    EXPECT_TRUE(Shown(Screen().startUpPanel));
    EXPECT_TRUE(Shown(Screen().classBackButton));
    EXPECT_TRUE(Shown(Screen().playerSkipButton));
    EXPECT_FALSE(Shown(Screen().classCancelButton));
    EXPECT_FALSE(Shown(Screen().playerCancelButton));
    EXPECT_FALSE(BlurOn());
    EXPECT_FALSE(Screen().IsDismissible());
    EXPECT_EQ(framework::PlatformChecker::instance->currentPlatform, Platform::NotWebGL);
    EXPECT_TRUE(test.Logs().Contains("Start Up Complete: False"));
    EXPECT_TRUE(test.Logs().Contains("Showing Question Panel: No Prefill detected"));
    // That line belongs to the browser platforms. Outside the browser the decision table gives the
    // question with no log.
    EXPECT_FALSE(test.Logs().Contains("Start up has not been shown"));
    EXPECT_EQ(Screen().gameNameQuestion->Content(), "mindlab");
    EXPECT_TRUE(loaded.empty());
}

TEST_F(StartUpTest, ALaterStartGoesStraightToTheMenuAndDropsTheArtAtOnce) {
    // Has to be stored before Start, since the decision falls within the step that Start makes.
    test->Prefs().SetInt("StartupComplete", 1);
    Start();
    EXPECT_FALSE(Shown(Screen().startUpPanel));
    EXPECT_EQ(rig->VisiblePanel(), "");
    test.Step();
    // One more step is enough here because the art is removed without its exit animation; the
    // first hand-over below keeps it for a while.
    EXPECT_FALSE(Screen().foregroundPanel);
    EXPECT_FALSE(Screen().backgroundPanel);
    test.StepFrames(3);
    EXPECT_EQ(loaded, std::vector<std::string>{"MenuScene"});
    EXPECT_TRUE(Screen().IsDismissible());
}

TEST_F(StartUpTest, TheFirstHandOverStoresCompletionThenLoadsThenClosesWithTheArt) {
    Start();
    Screen().GameStart();
    EXPECT_EQ(test->Prefs().GetInt("StartupComplete"), 1);
    // Completion is stored during the call itself, but the menu is not loaded yet. The loading
    // panel covers the frames in between.
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(rig->VisiblePanel(), "loadingPanel");
    EXPECT_TRUE(Screen().IsDismissible());
    test.StepFrames(3);
    EXPECT_EQ(loaded, std::vector<std::string>{"MenuScene"});
    // The card slides away, and its closed event closes the screen.
    test.StepSeconds(0.25f);
    EXPECT_FALSE(Shown(Screen().startUpPanel));
    EXPECT_EQ(Screen().foregroundPanel->GetComponent<engine::AnimationPlayer>()->CurrentState(), "ForegroundOut");
    EXPECT_EQ(Screen().backgroundPanel->GetComponent<engine::AnimationPlayer>()->CurrentState(), "BackgroundOut");
    // The art is still alive while its exit state plays, although the screen has closed; it is
    // gone after the further second.
    EXPECT_TRUE(Screen().foregroundPanel);
    test.StepSeconds(1.0f);
    EXPECT_FALSE(Screen().foregroundPanel);
    EXPECT_FALSE(Screen().backgroundPanel);
    EXPECT_TRUE(test.Logs().Contains("Resetting Input Fields"));
}

// Three rules make up the table. The blur is on if the edit is unskippable or start-up is
// complete. Cancel shows only when the edit is skippable and start-up is complete. Back and Skip
// show only when it is skippable and start-up is not complete.
TEST_F(StartUpTest, OpeningTheScreenSetsTheNavigationButtons) {
    struct Case {
        bool unskippable;
        bool complete;
        bool blur, cancel, backAndSkip;
    } cases[] = {
        {true, true, true, false, false},
        {true, false, true, false, false},
        {false, true, true, true, false},
        {false, false, false, false, true},
    };
    Start();
    for (const Case& c : cases) {
        // Removing the key, rather than storing 0, gives the same state as a fresh install.
        if (c.complete) test->Prefs().SetInt("StartupComplete", 1); else test->Prefs().DeleteKey("StartupComplete");
        // The rows share one screen, so it is closed first and each row opens it anew.
        Screen().CloseAllPanels();
        Screen().ShowStartUp(c.unskippable);
        EXPECT_TRUE(Shown(Screen().startUpPanel));
        EXPECT_EQ(BlurOn(), c.blur);
        EXPECT_EQ(Shown(Screen().classCancelButton), c.cancel);
        EXPECT_EQ(Shown(Screen().playerCancelButton), c.cancel);
        EXPECT_EQ(Shown(Screen().classBackButton), c.backAndSkip);
        EXPECT_EQ(Shown(Screen().playerSkipButton), c.backAndSkip);
    }
}

TEST_F(StartUpTest, ARereopenedEditIsDismissibleAndItsContinueSlidesTheCardAway) {
    test->Prefs().SetInt("StartupComplete", 1);
    Start();
    // Lets the hand-over to the menu run, so that the edit is opened on a screen that has finished
    // starting.
    test.StepFrames(3);
    Screen().SettingsEditClass();
    EXPECT_EQ(rig->VisiblePanel(), "classPanel");
    Screen().ShowClassSuccess();
    Screen().ClassSuccessContinue();
    // The continue button only starts the slide; the panel is hidden when the slide ends, within
    // this time.
    test.StepSeconds(0.3f);
    EXPECT_FALSE(Shown(Screen().startUpPanel));
    EXPECT_EQ(rig->VisiblePanel(), "");
}

// The same drag is made twice, before and after the edit is finished, so the finish is the only
// reason why the second one closes the screen.
TEST_F(StartUpTest, AnUnskippableEditSpringsBackUntilItIsFinished) {
    test->Prefs().SetInt("StartupComplete", 1);
    Start();
    test.StepFrames(3);
    Screen().UnskippableEditPlayer();
    EXPECT_EQ(rig->VisiblePanel(), "playerPanel");
    EXPECT_FALSE(Screen().IsDismissible());
    // While the edit is unskippable nothing listens to the card, so a swipe has nothing to close
    // the screen with.
    EXPECT_EQ(Screen().infoCard->GetSubscriberCount(), 0);
    test.StepSeconds(0.3f);
    auto drag = [&] {
        engine::PointerEventData data;
        data.position = {640, 360};
        Screen().infoCard->OnPointerDown(data);
        // Moves 560 units to the right at an unchanged height, from the centre of the 1280 wide
        // display almost to its edge.
        data.position = {1200, 360};
        Screen().infoCard->OnDrag(data);
        Screen().infoCard->OnPointerUp(data);
        test.StepSeconds(0.3f);
    };
    drag();
    EXPECT_EQ(rig->VisiblePanel(), "playerPanel");
    Screen().FinishUnskippableEdit();
    // Called twice on purpose: the count must stay at 1, as a second subscription would run the
    // closing code twice for one swipe.
    Screen().FinishUnskippableEdit();
    EXPECT_EQ(Screen().infoCard->GetSubscriberCount(), 1);
    drag();
    EXPECT_FALSE(Shown(Screen().startUpPanel));
}

// The age is cut to whole days: 47 h is 1 day and may be kept, while 48 h is exactly 2 and already
// gets the reset verdict. A date 5 h in the future is a small negative fraction, which is cut
// towards zero and gives 0, not -1.
TEST_F(StartUpTest, TheClassDateAgeIsLoggedInWholeDays) {
    Start();
    struct Case {
        int hoursAgo;
        const char* days;
        const char* verdict;
    } cases[] = {
        {47, "Days since stored date: 1", "Less than 2 days since last class code entry, can keep class code."},
        {48, "Days since stored date: 2", "Greater than 2 days since last class code entry, can reset class code."},
        {-5, "Days since stored date: 0", "Less than 2 days"},
    };
    for (const Case& c : cases) {
        const auto when = framework::LocalTime::Now() - std::chrono::hours(c.hoursAgo);
        // The stored format has no seconds, so the date read back can be up to a minute older than
        // intended. That cannot lift 47 h to two days, and 48 h stays at two.
        test->Prefs().SetString("ClassDate", framework::LocalTime::Format(when, "yyyy/MM/dd HH:mm"));
        // Without this, the verdict logged for the first row would also satisfy the third, which
        // looks for the same words.
        test.Logs().Clear();
        Screen().CheckDates();
        EXPECT_TRUE(test.Logs().Contains(c.days)) << c.hoursAgo << test.Logs().Joined();
        EXPECT_TRUE(test.Logs().Contains(c.verdict)) << c.hoursAgo;
    }
    // A date in another order of day, month and year is met with a warning.
    test->Prefs().SetString("ClassDate", "05/03/2024 14:07");
    Screen().CheckDates();
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Warning, "Stored date string could not be parsed."));
}

// Landscape needs a width greater than the height, so 800 by 800 counts as portrait. The
// information area takes half the width at full height in landscape, and the full width at half
// height in portrait.
TEST_F(StartUpTest, TheLayoutsFollowTheOrientationAndASquareIsPortrait) {
    struct Case {
        int width, height;
        engine::Vec2 infoMin, infoMax;
        const char* log;
    } cases[] = {
        {1280, 720, {0, 0}, {0.5f, 1}, "Canvas dimensions changed: Landscape"},
        {720, 1280, {0, 0}, {1, 0.5f}, "Canvas dimensions changed: Portrait"},
        {800, 800, {0, 0}, {1, 0.5f}, "Canvas dimensions changed: Portrait"},
    };
    for (const Case& c : cases) {
        // Each row gets an engine and a rig of its own, because the display size is set when the
        // rig is built. The fixture's rig is not used here.
        engine::testing::TestEngine local;
        fixture::StartUpRig localRig(local, c.width, c.height);
        local.Step();
        localRig.startUp->RefreshLayout();
        EXPECT_TRUE(local.Logs().Contains(c.log));
        const auto& info = localRig.startUp->infoRect->Transform();
        EXPECT_EQ(info.anchorMin, c.infoMin);
        EXPECT_EQ(info.anchorMax, c.infoMax);
        const auto& icon = localRig.startUp->iconRect->Transform();
        // The icon keeps the same tenth of the width and height in each orientation.
        EXPECT_EQ(icon.anchorMin, (engine::Vec2{0.9f, 0}));
        EXPECT_EQ(icon.anchorMax, (engine::Vec2{1, 0.1f}));
    }
}

TEST_F(StartUpTest, TheResizeListenerDrivesTheLayouts) {
    Start();
    engine::SceneObject& listenerObject = rig->canvas->AddChild("resizeListener");
    listenerObject.AddComponent<framework::CanvasResizeListener>();
    // The listener reports the orientation it starts with, not only later changes, so the layout
    // is applied without a resize.
    test.Step();
    EXPECT_TRUE(test.Logs().Contains("Screen: Landscape"));
    EXPECT_EQ(Screen().helpRect->Transform().anchorMin, (engine::Vec2{0.5f, 0.05f}));
    rig->display->Resize(600, 900);
    // The new size is noticed while frames run, so the resize alone changes nothing that can be
    // checked yet.
    test.StepFrames(2);
    EXPECT_TRUE(test.Logs().Contains("Screen: Portrait"));
    EXPECT_EQ(Screen().helpRect->Transform().anchorMin, (engine::Vec2{0.05f, 0.5f}));
    EXPECT_EQ(Screen().artRect->Transform().anchorMin, (engine::Vec2{0, 0.5f}));
}

// DynamicHelp chooses the help text by the panel that is visible at the moment of the call, and
// the panel's own help button is hidden while its help is open. Showing another panel closes the
// help and leaves that panel's help button ready.
TEST_F(StartUpTest, HelpOpensOnTheVisiblePanelOrEmptyAndClosesWithAnyPanelChange) {
    Start();
    Screen().DynamicHelp();
    EXPECT_TRUE(Shown(Screen().helpPanel));
    EXPECT_TRUE(Shown(Screen().questionHelp));
    EXPECT_FALSE(Shown(Screen().questionHelpButton));
    Screen().ShowClassPanel();
    EXPECT_FALSE(Shown(Screen().helpPanel));
    EXPECT_FALSE(Shown(Screen().questionHelp));
    EXPECT_TRUE(Shown(Screen().classHelpButton));
    // This panel has no help text of its own, so the help panel opens with none of the texts
    // shown.
    Screen().ShowNoClass();
    Screen().DynamicHelp();
    EXPECT_TRUE(Shown(Screen().helpPanel));
    for (const auto* help : {&Screen().webOneHelp, &Screen().webTwoHelp, &Screen().questionHelp, &Screen().classHelp,
                             &Screen().playerHelp, &Screen().splitHelp})
        EXPECT_FALSE(Shown(*help));
}

// The panels are shown one after another with no closing in between, so each method has to hide
// whatever the one before it left open, starting with the question that Start brings up.
TEST_F(StartUpTest, EachShowLeavesExactlyOneMainPanel) {
    Start();
    using Show = void (StartUp::*)();
    const std::pair<Show, const char*> shows[] = {
        {&StartUp::ShowClassPanel, "classPanel"},     {&StartUp::ShowPlayerPanel, "playerPanel"},
        {&StartUp::ShowSplitPanel, "splitPanel"},     {&StartUp::ShowQuitPanel, "quitPanel"},
        {&StartUp::ShowNoClass, "noClass"},           {&StartUp::ShowNoPlayer, "noPlayer"},
        {&StartUp::ShowClassFail, "classFail"},       {&StartUp::ShowPlayerFail, "playerFail"},
        {&StartUp::ShowClassReset, "classReset"},     {&StartUp::ShowPlayerReset, "playerReset"},
        {&StartUp::ShowSplitSuccess, "splitSuccess"}, {&StartUp::ShowSplitReset, "splitReset"},
        {&StartUp::ClassAccepted, "classSuccess"},    {&StartUp::PlayerAccepted, "playerSuccess"},
        {&StartUp::ShowWarningOne, "webWarningOne"},  {&StartUp::ShowLoadingPanel, "loadingPanel"},
    };
    // A new panel belongs in this table; its method must take no arguments and return nothing to
    // fit the pointer type.
    for (const auto& [show, name] : shows) {
        (Screen().*show)();
        EXPECT_EQ(rig->VisiblePanel(), name);
    }
}

TEST_F(StartUpTest, ABrowserPrefillSubmitsBothAndSummarisesWhatIsStored) {
    Start();
    // Nothing listens on this port, so the request fails locally and the test does not depend on a
    // real class register.
    rig->classCode->codeURL = "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort()) + "/dev/class/register";
    // Set by hand after Start, so the first frame ran without pre-fill data and only the call
    // below sees it.
    framework::PlatformChecker::instance->prefillClass = "ABC";
    // An older code is stored so that a refused new one can be told apart from one that was saved.
    test->Prefs().SetString("ClassCode", "OLD");
    Screen().ShowQuestionPanel();
    EXPECT_TRUE(Screen().prefilling);
    EXPECT_TRUE(Screen().waitingForClass);
    // No nickname was pre-filled, so there is no answer to wait for, and only the class keeps the
    // summary back.
    EXPECT_FALSE(Screen().waitingForName);
    EXPECT_EQ(rig->VisiblePanel(), "prefillPanel");
    EXPECT_EQ(Screen().prefillNameText->Content(), "No nickname found");
    // Nothing answers at the class register: the code is refused and the older one stays.
    ASSERT_TRUE(fixture::StepUntil(test, [&] { return rig->VisiblePanel() == "prefillComplete"; }));
    // The summary shows what is in the store, not what was submitted: "ABC" was refused, so it
    // names "OLD".
    EXPECT_EQ(Screen().prefillClassResults->Content(), "Class Synced: OLD");
    EXPECT_EQ(Screen().prefillNameResults->Content(), "Nickname Error: ");
    Screen().PrefillContinue();
    // A class is stored but no nickname, so continuing leads to the panel for the part that is
    // still needed.
    EXPECT_EQ(rig->VisiblePanel(), "playerPanel");
}

}  // namespace

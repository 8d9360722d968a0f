// End to end through the game's scenes: a fresh install through question, class code and
// nickname to the menu, a second start straight to the menu, and a re-opened edit of the code.
#include "engine/input/Key.h"
#include "engine/store/PreferenceStore.h"
#include "framework/base/GameRestart.h"
#include "framework/data/DataController.h"
#include "framework/identity/PlayerInfo.h"
#include "tests/game/scenes/AppSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using fixture::AppSession;

// Plays onboarding and later starts as a student would, by tapping, typing and pressing keys in an
// app session, while a Services object answers the requests and records them. Tests that need a
// returning student first open a short session on the same folder, write the keys and close it;
// StartupComplete set to 1 takes the next start to the menu. Answers and scene changes take an
// unknown number of frames, so they are awaited with WaitFor, whereas fixed times let panels
// settle. Requests can be counted and compared once the steps that send them are done.
TEST(StartUpFlow, AFreshInstallOnboardsToTheMenuAndTheNextStartGoesStraightThere) {
    fixture::Services services;
    support::TempDir data;
    {
        // The block ends this session before the second one starts, so the second can know the
        // student only from the store.
        AppSession app(data.Path());
        EXPECT_TRUE(app.Shown("classQuestion"));
        EXPECT_TRUE(app.Shown("classQuestion/gameNameQuestion"));
        EXPECT_EQ(app.TextOf("classQuestion/gameNameQuestion"), "mindlab");
        app.Tap("classQuestion/questionYes");
        EXPECT_TRUE(app.Shown("classPanel"));
        EXPECT_TRUE(app.Shown("classPanel/classBackButton"));
        // During onboarding the class panel offers Back and no Cancel. A re-opened edit has it the
        // other way round, as a later test checks.
        EXPECT_FALSE(app.Shown("classPanel/classCancelButton"));
        app.Type("classPanel/classCodeInput", "ABC123");
        app.Tap("classPanel/submitButton");
        // The success panel waits for the answer to the registration, which does not come in the
        // frame of the tap.
        ASSERT_TRUE(app.WaitFor([&] { return app.Shown("classSuccess"); }));
        EXPECT_EQ(app.TextOf("classSuccess/successText"), "ABC123");
        app.Tap("classSuccess/classSuccessContinue");
        EXPECT_TRUE(app.Shown("playerPanel"));
        EXPECT_TRUE(app.Shown("playerPanel/playerSkipButton"));
        app.Type("playerPanel/studentIdInput", "sam");
        app.Tap("playerPanel/submitButton");
        ASSERT_TRUE(app.WaitFor([&] { return app.Shown("playerSuccess"); }));
        app.Tap("playerSuccess/playerSuccessContinue");
        ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
        app.Seconds(1.5f);
        EXPECT_FALSE(app.Shown("startUpPanel"));
        // Find gives null only when the object is gone, which is more than Shown being false for a
        // hidden one.
        EXPECT_EQ(app.Find("foregroundPanel"), nullptr);
        EXPECT_TRUE(app.Shown("mainPanel/experiment0"));

        engine::PreferenceStore& prefs = app.Engine().Prefs();
        EXPECT_EQ(prefs.GetString("ClassCode"), "ABC123");
        EXPECT_EQ(prefs.GetString("Player_ID"), "sam");
        EXPECT_EQ(prefs.GetInt("StartupComplete"), 1);
        EXPECT_EQ(prefs.GetString("DeviceID"), "device-under-test");
        EXPECT_TRUE(app.Test().Logs().Contains("Created Device ID: device-under-test"));
    }
    // The size is asserted first because the next line reads element 0. Exactly one request also
    // shows that the class was not registered twice.
    ASSERT_EQ(services.RequestsTo("/dev/class/register").size(), 1u);
    // The class is joined before a nickname is entered, so the body carries "temp" as the player.
    EXPECT_EQ(services.RequestsTo("/dev/class/register")[0].body, R"({"playerID":"temp","gameID":"G7","classID":"ABC123"})");
    ASSERT_EQ(services.RequestsTo("/student-status").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/student-status")[0].body,
              R"({"status":"JOINED","classCode":"ABC123","gameID":"G7","deviceID":"device-under-test"})");
    ASSERT_EQ(services.RequestsTo("/services/rest/").size(), 1u);

    AppSession again(data.Path());
    // Checked with no wait, so the start-up panel must be hidden from the very start of the second
    // session.
    EXPECT_FALSE(again.Shown("startUpPanel"));
    EXPECT_EQ(again.Find("foregroundPanel"), nullptr);
    ASSERT_TRUE(again.WaitFor([&] { return again.ActiveScene() == "Menu"; }));
    EXPECT_FALSE(again.Shown("infoRect/loadingPanel"));
    EXPECT_TRUE(again.Test().Logs().Contains("Device ID: device-under-test"));
    again.Seconds(0.4f);
    EXPECT_TRUE(again.Test().Logs().Contains(
        "Toast: Name: <b><color=yellow>sam</color></b>\nPortal Code: <b><color=yellow>ABC123</color></b>"));
}

// On a keyboard the whole onboarding goes with Return, and Escape goes back from a panel.
// A refused code says so once, and Change the code selects it, so that typing replaces it; the
// joined screen shows the code in capitals with the class's name from our server's answer.
TEST(StartUpFlow, ARefusedCodeIsSelectedForChangingAndTheJoinedClassShowsItsName) {
    fixture::Services services;
    support::TempDir data;
    AppSession app(data.Path());
    app.Tap("classQuestion/questionYes");
    // The refusal comes with status 200 and is told only by success being false in the body, so
    // the app has to read the body to see it.
    services.Set(services.classRegister, {200, R"({"success":false,"error":"There is no class with this code."})"});
    app.Type("classPanel/classCodeInput", "3fmrby");
    app.Tap("classPanel/submitButton");
    ASSERT_TRUE(app.WaitFor([&] { return app.Shown("classFail"); }));
    // Gives a toast time to appear, without which the check for its absence would prove little.
    app.Seconds(0.5f);
    EXPECT_EQ(app.TextOf("classFail/title"), "We could not find that class");
    // The panel shows the app's own short text, not the sentence from the answer.
    EXPECT_EQ(app.TextOf("classFail/errorText"), "Class Not Found");
    EXPECT_EQ(app.TextOf("classFailRetry/label"), "Change the code");
    EXPECT_FALSE(app.Test().Logs().Contains("Toast: ")) << "the panel says it; no toast says it again";

    app.Tap("classFail/classFailRetry");
    ASSERT_TRUE(app.Shown("classPanel"));
    app.Seconds(0.2f);
    // If the refused code were not selected, some of "3fmrby" would remain beside the new text.
    app.Type("classPanel/classCodeInput", "abc123");
    // The field keeps the small letters as typed. Only the success panel below turns "abc123" into
    // "ABC123".
    EXPECT_EQ(app.TextOf("classPanel/classCodeInput"), "abc123") << "typing replaced the refused code";
    // Replaces the refusal before the second submit, so the same endpoint now accepts the code and
    // adds a class name.
    services.Set(services.classRegister, {200, R"({"success":true,"error":"","className":"Year 8 Science"})"});
    app.Tap("classPanel/submitButton");
    ASSERT_TRUE(app.WaitFor([&] { return app.Shown("classSuccess"); }));
    EXPECT_EQ(app.TextOf("classSuccess/successText"), "ABC123\n<size=24>Year 8 Science</size>");
}

TEST(StartUpFlow, ReturnAndEscapeLeadThroughTheOnboarding) {
    fixture::Services services;
    support::TempDir data;
    AppSession app(data.Path());
    // Runs three frames after each key, so that one press has been handled before the next is
    // queued or a panel is checked.
    const auto press = [&](engine::Key key) {
        app.Screen().Input().QueueKeyPress(key);
        app.Test().StepFrames(3);
    };
    ASSERT_TRUE(app.Shown("classQuestion"));
    press(engine::Key::Return);
    ASSERT_TRUE(app.Shown("classPanel")) << "Return is \"Yes, I have a code\"";
    // The panel is checked only after both presses, so the test does not say which of the two
    // leads back.
    press(engine::Key::Escape);
    press(engine::Key::Escape);
    ASSERT_TRUE(app.Shown("classQuestion")) << "Escape is Back";
    press(engine::Key::Return);
    app.Type("classPanel/classCodeInput", "ABC123");
    // Return submits the typed code here, while on the question and success panels it stands for
    // their main button.
    press(engine::Key::Return);
    ASSERT_TRUE(app.WaitFor([&] { return app.Shown("classSuccess"); }));
    press(engine::Key::Return);
    ASSERT_TRUE(app.Shown("playerPanel")) << "Return is Continue";
    app.Type("playerPanel/studentIdInput", "sam");
    press(engine::Key::Return);
    ASSERT_TRUE(app.WaitFor([&] { return app.Shown("playerSuccess"); }));
    press(engine::Key::Return);
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    EXPECT_EQ(app.Engine().Prefs().GetString("Player_ID"), "sam");
}

TEST(StartUpFlow, EveryButtonOfTheFirstQuestionWorksWhileItsCardIsStillSlidingIn) {
    // Each pair holds a button of the first question and the panel it must open.
    const std::pair<const char*, const char*> cases[] = {
        {"classQuestion/questionYes", "classPanel"},
        {"classQuestion/questionNo", "noClass"},
        {"classQuestion/questionLater", "quitPanel"},
    };
    for (const auto& [button, next] : cases) {
        SCOPED_TRACE(button);
        // A new folder and session for each button make it a first start again, with the card
        // sliding in from the beginning.
        support::TempDir data;
        AppSession app(data.Path());
        ASSERT_TRUE(app.Shown(button));
        // The press lands where the button is now; by the release the card has carried it on.
        const engine::Vec2 pressed = app.Get(button).Transform().WorldRect().Center();
        app.Screen().Input().QueuePointerDown(pressed);
        // One frame between press and release lets the card move on under the pointer.
        app.Test().Step();
        // Guards the test itself: if the card stood still, the release would land on the same spot
        // of the button and the case would not be covered.
        EXPECT_NE(app.Get(button).Transform().WorldRect().Center(), pressed) << "the card is still moving";
        // The release comes at the old point, although the button has moved since, and must still
        // count as a click.
        app.Screen().Input().QueuePointerUp(pressed);
        app.Test().StepFrames(2);
        EXPECT_TRUE(app.Shown(next));
    }
}

TEST(StartUpFlow, AReopenedEditOfTheClassCodeIsDismissible) {
    fixture::Services services;
    support::TempDir data;
    {
        // Writes the keys straight into the store instead of going through onboarding, then closes
        // the session so that the next one starts with them.
        AppSession first(data.Path());
        first.Engine().Prefs().SetString("ClassCode", "OLD");
        first.Engine().Prefs().SetString("Player_ID", "sam");
        first.Engine().Prefs().SetInt("StartupComplete", 1);
    }
    AppSession app(data.Path());
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Test().StepFrames(2);
    app.Tap("settingsButton");
    app.Seconds(0.3f);
    app.Tap("classCodeRow/editButton");
    app.Seconds(0.3f);
    EXPECT_TRUE(app.Shown("classPanel"));
    EXPECT_TRUE(app.Shown("classPanel/classCancelButton"));
    EXPECT_FALSE(app.Shown("classPanel/classBackButton"));
    EXPECT_EQ(app.TextOf("classPanel/classCodeInput"), "OLD");
    app.Tap("classPanel/classCodeInput");
    // Three presses for the three letters of "OLD", each in a frame of its own. The comma keeps
    // the key and the step together in the loop body, and the field is empty before "NEW9" is
    // typed.
    for (int i = 0; i < 3; ++i) app.Screen().Input().QueueKeyPress(engine::Key::Backspace), app.Test().Step();
    app.Screen().Input().QueueText("NEW9");
    app.Test().Step();
    app.Tap("classPanel/submitButton");
    ASSERT_TRUE(app.WaitFor([&] { return app.Shown("classSuccess"); }));
    app.Tap("classSuccess/classSuccessContinue");
    app.Seconds(0.4f);
    EXPECT_FALSE(app.Shown("startUpPanel"));
    EXPECT_EQ(app.Engine().Prefs().GetString("ClassCode"), "NEW9");
    // The edit opens and closes over the menu without a change of scene.
    EXPECT_EQ(app.ActiveScene(), "Menu");
    // Takes the latest request. It carries "sam", the stored nickname, where a first registration
    // sends "temp".
    EXPECT_EQ(services.RequestsTo("/dev/class/register").back().body,
              R"({"playerID":"sam","gameID":"G7","classID":"NEW9"})");

    // Dragging the card off closes a re-opened screen too, and cancel does the same.
    app.Tap("nicknameRow/editButton");
    app.Seconds(0.3f);
    EXPECT_TRUE(app.Shown("playerPanel"));
    // Cancel must close the screen and leave the stored nickname alone, which the last check
    // confirms.
    app.Tap("playerPanel/playerCancelButton");
    app.Seconds(0.4f);
    EXPECT_FALSE(app.Shown("startUpPanel"));
    EXPECT_EQ(app.Engine().Prefs().GetString("Player_ID"), "sam");
}

TEST(StartUpFlow, TheIatSceneLeadsBackToTheMenuBeforeARunStarts) {
    fixture::Services services;
    support::TempDir data;
    {
        AppSession first(data.Path());
        // This key alone is enough to reach the menu; no class code or nickname is stored.
        first.Engine().Prefs().SetInt("StartupComplete", 1);
    }
    AppSession app(data.Path());
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Test().StepFrames(2);
    app.Tap("mainPanel/experiment2");
    // The button being found shows that the new scene has been built. The two frames after it let
    // the scene run before the tap.
    ASSERT_TRUE(app.WaitFor([&] { return app.Find("variantPanel/variantBackToMenu") != nullptr; }));
    app.Test().StepFrames(2);
    app.Tap("variantPanel/variantBackToMenu");
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
}

}  // namespace

namespace {

TEST(StartUpFlow, ARestartRebuildsEveryRunWideObjectAndKeepsTheStoredKeys) {
    fixture::Services services;
    support::TempDir data;
    {
        AppSession first(data.Path());
        first.Engine().Prefs().SetInt("StartupComplete", 1);
        first.Engine().Prefs().SetString("ClassCode", "ABC123");
    }
    AppSession app(data.Path());
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Seconds(0.5f);
    // The IDs are copied because the restart destroys the objects. A new object could get the
    // address of an old one, so the addresses would prove nothing.
    const engine::HandleId identity = framework::PlayerInfo::player->Id();
    const engine::HandleId hub = framework::DataController::instance->Id();
    // The first start logged some of the same lines, such as the device ID. Clearing them means
    // that the checks below can only be met by the restart.
    app.Test().Logs().Clear();

    framework::GameRestart::Request();
    // This wait has to come first: the menu is still the active scene when the restart is
    // requested, so waiting for the menu alone could succeed at once.
    ASSERT_TRUE(app.WaitFor([&] { return app.Test().Logs().Contains("Not destroying RESTART"); }));
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Seconds(0.5f);
    // A count of exactly one shows that the restart did not run twice.
    EXPECT_EQ(app.Test().Logs().Count("All scenes have been unloaded"), 1u);
    for (const char* name : {"playerInfo", "startUpCanvas", "MyDataController", "PersistentData"})
        EXPECT_TRUE(app.Test().Logs().Contains(std::string("Destroying ") + name)) << name;
    // Asserted before the next line reads the object's ID.
    ASSERT_TRUE(framework::PlayerInfo::player);
    EXPECT_NE(framework::PlayerInfo::player->Id(), identity);
    EXPECT_NE(framework::DataController::instance->Id(), hub);
    // RESTART is spared while the other objects are destroyed, but it must be gone once the menu
    // is back, and so must RebootScene.
    EXPECT_EQ(app.Find("RESTART"), nullptr);
    EXPECT_EQ(app.Engine().Scenes().FindScene("RebootScene"), nullptr);
    EXPECT_TRUE(app.Test().Logs().Contains("Device ID: device-under-test"));
    EXPECT_EQ(app.Engine().Prefs().GetString("ClassCode"), "ABC123");
}

}  // namespace

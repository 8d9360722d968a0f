/*
 * Drives a class code entry panel from typed text to stored result, with a local service standing
 * in for the class register. A test puts text in the input, calls SubmitCode and steps frames
 * until the loading sign goes or a panel appears. It then compares four places that must agree:
 * the preference store, the widgets, the log and the requests the service recorded. Tests that
 * look at one session share the fixture's engine, while the two table tests build a fresh engine
 * and rig for each row so no stored value leaks into the next.
 */
#include "framework/identity/ClassCodeHandler.h"

#include "engine/net/NetworkReachability.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Toast.h"
#include "engine/web/WebClient.h"
#include "framework/kit/EntryColours.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/framework/StartUpRig.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace {

using framework::ClassCodeHandler;
using framework::EntryColours;

class ClassCodeTest : public ::testing::Test {
protected:
    fixture::Services services;
    engine::testing::TestEngine test;
    // Stays null until Start runs, so Entry() may be used only after Start. It is declared last
    // and so is destroyed first, while the engine it was built on still exists.
    std::unique_ptr<fixture::StartUpRig> rig;

    // The frame is stepped before the panel is shown because the entry fills its widgets from the
    // store on its first frame.
    void Start() {
        rig = std::make_unique<fixture::StartUpRig>(test);
        test.Step();
        rig->startUp->ShowClassPanel();
    }
    ClassCodeHandler& Entry() { return *rig->classCode; }
    engine::PreferenceStore& Prefs() { return test->Prefs(); }
    std::string Text(const engine::Ref<engine::Text>& text) { return text->Content(); }
    // Returns once the loading sign is hidden and one more frame has run. An empty code shows no
    // loading sign, so the wait is already satisfied. The ASSERT leaves only this helper when it
    // fails, and the calling test carries on.
    void Submit(const std::string& code) {
        Entry().classCodeInput->SetText(code);
        Entry().SubmitCode();
        ASSERT_TRUE(fixture::StepUntil(test, [&] { return !Entry().loading->ActiveSelf(); }));
        test.Step();
    }
    // Looks for a substring of the log, so an empty text matches a toast with whatever words. The
    // empty submission test uses that to show that there was no toast.
    bool Toasted(const std::string& text) { return test.Logs().Contains("Toast: " + text); }
};

// Covers the request body, its headers and the matching log line, first without a stored nickname
// and then with one.
TEST_F(ClassCodeTest, TheRequestCarriesTheCodeNicknameAndGameAsAsciiWithTheKey) {
    Start();
    Submit("Clé7");
    const auto requests = services.RequestsTo("/dev/class/register");
    ASSERT_EQ(requests.size(), 1u);
    // The accented letter takes two bytes in UTF-8 yet becomes a single question mark, so the
    // replacement is made per character. With no Player_ID stored, the nickname is sent as "temp".
    // The log line below keeps the accent, so only the body is reduced to ASCII.
    EXPECT_EQ(requests[0].body, R"({"playerID":"temp","gameID":"G7","classID":"Cl?7"})");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("x-api-key"), fixture::API_KEY);
    EXPECT_TRUE(test.Logs().Contains("Auth Info: PlayerID temp \nClassID Clé7 \nGameID G7"));

    // Stored after the entry has started and already submitted once, so the second body proves
    // that the nickname is read anew at submission.
    Prefs().SetString("Player_ID", "sam");
    Submit("ABC");
    // The service still holds the first request, so the newest one is taken from the back.
    EXPECT_EQ(services.RequestsTo("/dev/class/register").back().body,
              R"({"playerID":"sam","gameID":"G7","classID":"ABC"})");
    EXPECT_EQ(test.Logs().Joined().find(fixture::API_KEY), std::string::npos);
}

// Submits by hand instead of through Submit, which would step past the very frame that this test
// has to observe.
TEST_F(ClassCodeTest, AnAcceptedCodeIsStoredAnnouncedAndShown) {
    Start();
    int submitted = 0;
    auto connection = ClassCodeHandler::OnClassCodeSubmitEvent.Connect([&] { ++submitted; });
    // The student-status notice goes out before the screen changes panel: it is in flight then.
    std::size_t inFlightWhenShown = 0;
    auto* classSuccess = rig->startUp->classSuccess.Get();
    Entry().classCodeInput->SetText("ABC123");
    Entry().SubmitCode();
    ASSERT_TRUE(fixture::StepUntil(test, [&] {
        // Keeps the first non-zero count seen while the panel is active. Zero doubles as "not
        // recorded yet", so a panel shown with nothing in flight would leave it at zero and fail
        // the check for 1.
        if (classSuccess->ActiveSelf() && !inFlightWhenShown)
            inFlightWhenShown = engine::WebClient::Of(test.Get()).InFlightCount();
        return classSuccess->ActiveSelf();
    }));
    EXPECT_EQ(inFlightWhenShown, 1u);
    // The panel appears while the notice is still travelling, so its arrival at the service needs
    // a wait of its own.
    ASSERT_TRUE(fixture::StepUntil(test, [&] { return services.RequestsTo("/student-status").size() == 1; }));
    EXPECT_NE(services.RequestsTo("/student-status")[0].body.find(R"("classCode":"ABC123")"),
              std::string::npos);
    EXPECT_EQ(Prefs().GetString("ClassCode"), "ABC123");
    EXPECT_TRUE(Prefs().HasKey("ClassDate"));
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(rig->VisiblePanel(), "classSuccess");
    EXPECT_EQ(Text(Entry().successText), "ABC123");
    EXPECT_EQ(Text(Entry().failText), "");
    EXPECT_EQ(Text(Entry().errorText), "");
    EXPECT_EQ(Entry().myButton->GetColor(), EntryColours::submitColour1);
    EXPECT_EQ(Entry().myBackground->GetColor(), EntryColours::submitColour2);
    EXPECT_TRUE(Entry().settingsTick->ActiveSelf());
    EXPECT_TRUE(Entry().resetButton->ActiveSelf());
    EXPECT_EQ(Text(Entry().settingsText), "ABC123");
    EXPECT_TRUE(Entry().submitButton->Interactable());
}

// Six ways to fail share one ending: the classFail panel, the typed code in failText and "OLD"
// still in the store. Only the offline row has its own error text and a toast. In the "error
// status" row the body claims success, yet status 500 decides; in the last row a string "yes" does
// not count as a true success field.
TEST_F(ClassCodeTest, RefusalsLeaveTheStoredCodeAndSayWhy) {
    struct Case {
        const char* name;
        fixture::Answer answer;
        bool offline;
        // Points codeURL at a local port with no listener, so the connection itself fails and the
        // answer column is not used.
        bool closedPort;
        const char* error;
        const char* toast;  // nullptr: none
    } cases[] = {
        // The panel says it once; the register's own words go to the log, not to a toast as well.
        {"service says no",
         {200, R"({"success":false,"error":"No class with that code"})"},
         false,
         false,
         "Class Not Found",
         nullptr},
        {"device offline",
         {200, R"({"success":true})"},
         true,
         false,
         "Network Error",
         "No Internet Connection"},
        {"error status", {500, R"({"success":true})"}, false, false, "Class Not Found", nullptr},
        {"transport error", {}, false, true, "Class Not Found", nullptr},
        {"not an answer object", {200, "<html>busy</html>"}, false, false, "Class Not Found", nullptr},
        {"wrong field type", {200, R"({"success":"yes"})"}, false, false, "Class Not Found", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestEngine local;
        fixture::Services localServices;
        localServices.Set(localServices.classRegister, c.answer);
        fixture::StartUpRig localRig(local);
        // A code that is already stored makes an unwanted overwrite or removal visible at the end
        // of the case.
        local->Prefs().SetString("ClassCode", "OLD");
        engine::NetworkReachability::Of(local.Get()).SetOverride(c.offline ? "none" : "local");
        if (c.closedPort)
            localRig.classCode->codeURL =
                "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort()) + "/x";
        local.Step();
        localRig.startUp->ShowClassPanel();
        localRig.classCode->classCodeInput->SetText("NEW");
        localRig.classCode->SubmitCode();
        // Checked before a frame is stepped: the busy look starts inside SubmitCode, even when the
        // device is offline.
        EXPECT_TRUE(localRig.classCode->loading->ActiveSelf());
        EXPECT_FALSE(localRig.classCode->submitButton->Interactable());
        ASSERT_TRUE(fixture::StepUntil(local, [&] { return localRig.VisiblePanel() == "classFail"; }));
        EXPECT_FALSE(localRig.classCode->loading->ActiveSelf());
        EXPECT_TRUE(localRig.classCode->submitButton->Interactable());
        EXPECT_EQ(localRig.classCode->failText->Content(), "NEW");
        EXPECT_EQ(localRig.classCode->errorText->Content(), c.error);
        EXPECT_EQ(localRig.classCode->successText->Content(), "");
        EXPECT_EQ(localRig.classCode->myButton->GetColor(), EntryColours::emptyColour1);
        EXPECT_EQ(localRig.classCode->myBackground->GetColor(), EntryColours::emptyColour2);
        EXPECT_EQ(local->Prefs().GetString("ClassCode"), "OLD");
        // The student-status notice belongs to an accepted code, so a refusal must not send one.
        EXPECT_TRUE(localServices.RequestsTo("/student-status").empty());
        if (std::string(c.name) == "service says no") {
            EXPECT_TRUE(
                local.Logs().Contains("The class register refused the code: No class with that code"));
        }
        if (c.toast) {
            EXPECT_TRUE(local.Logs().Contains(std::string("Toast: ") + c.toast));
        } else {
            EXPECT_FALSE(local.Logs().Contains("Toast: "));
        }
    }
}

// The same empty submission has two meanings, chosen by whether a code is stored: first a
// complaint on the unchanged panel, then a reset that removes both the code and its date.
TEST_F(ClassCodeTest, AnEmptySubmissionClearsAStoredCodeOrSaysNothingWasAdded) {
    Start();
    Submit("");
    EXPECT_TRUE(Toasted("No Class Code Added"));
    EXPECT_EQ(rig->VisiblePanel(), "classPanel");
    EXPECT_EQ(Text(Entry().failText), "Failed");
    EXPECT_EQ(Text(Entry().errorText), "Empty Submission");
    EXPECT_FALSE(Entry().loading->ActiveSelf());

    Prefs().SetString("ClassCode", "ABC");
    Prefs().SetString("ClassDate", "2024/03/05 14:07");
    // Without this the "No Class Code Added" toast from the first half would still match the check
    // below.
    test.Logs().Clear();
    Submit("");
    EXPECT_FALSE(Toasted(""));
    EXPECT_EQ(rig->VisiblePanel(), "classReset");
    EXPECT_FALSE(Prefs().HasKey("ClassCode"));
    EXPECT_FALSE(Prefs().HasKey("ClassDate"));
    EXPECT_EQ(Text(Entry().settingsText), "-");
    EXPECT_FALSE(Entry().settingsTick->ActiveSelf());
    // Both halves are settled locally, with no request to the service.
    EXPECT_TRUE(services.Requests().empty());
}

// A missing key and a stored empty string differ: the missing one shows "-" without a tick, the
// empty one shows blank text with a tick. The button colour follows the text instead, so both get
// emptyColour1.
TEST_F(ClassCodeTest, TheSettingsRowFollowsTheStoreOnTheFirstFrame) {
    struct Case {
        const char* stored;  // nullptr: absent
        // Sets StartupComplete, which the reset button needs besides a stored code: "ABC" shows
        // the tick in both rows but the button only in the completed one.
        bool complete;
        const char* text;
        bool tick, reset;
        engine::Color button;
        const char* input;
    } cases[] = {
        {nullptr, true, "-", false, false, EntryColours::emptyColour1, ""},
        {"", true, "", true, true, EntryColours::emptyColour1, ""},
        {"ABC", false, "ABC", true, false, EntryColours::submitColour1, "ABC"},
        {"ABC", true, "ABC", true, true, EntryColours::submitColour1, "ABC"},
    };
    for (const Case& c : cases) {
        engine::testing::TestEngine local;
        // Preferences must be in place before the rig's first frame, as that is when the row is
        // filled.
        if (c.stored) local->Prefs().SetString("ClassCode", c.stored);
        if (c.complete) local->Prefs().SetInt("StartupComplete", 1);
        fixture::StartUpRig localRig(local);
        local.Step();
        auto& entry = *localRig.classCode;
        EXPECT_EQ(entry.settingsText->Content(), c.text);
        EXPECT_EQ(entry.settingsTick->ActiveSelf(), c.tick);
        EXPECT_EQ(entry.resetButton->ActiveSelf(), c.reset);
        EXPECT_EQ(entry.myButton->GetColor(), c.button);
        EXPECT_EQ(entry.classCodeInput->GetText(), c.input);
    }
}

// Disabling restores the loading sign and the submit button at once, without waiting for the
// answer. The request is not dropped, so its outcome still changes the panel and stores the code
// after the entry is enabled again.
TEST_F(ClassCodeTest, DisablingMidRequestEndsTheBusyLookAndTheLateOutcomeStillLands) {
    Start();
    Entry().classCodeInput->SetText("ABC");
    Entry().SubmitCode();
    Entry().SetEnabled(false);
    EXPECT_FALSE(Entry().loading->ActiveSelf());
    EXPECT_TRUE(Entry().submitButton->Interactable());
    Entry().SetEnabled(true);
    ASSERT_TRUE(fixture::StepUntil(test, [&] { return rig->VisiblePanel() == "classSuccess"; }));
    EXPECT_EQ(Prefs().GetString("ClassCode"), "ABC");
}

TEST_F(ClassCodeTest, ReturnInTheInputSubmitsAndClearInputPutsTheStoredCodeBack) {
    Start();
    // The test connects the input's end-of-edit event to EndEdit itself; the Return key reaches
    // SubmitCode by way of this subscription.
    Entry().classCodeInput->onEndEdit.Subscribe([this](const std::string&) { Entry().EndEdit(); });
    Entry().classCodeInput->Focus();
    rig->display->Input().QueueText("XYZ");
    // The text gets a frame of its own so that it is in the input before Return ends the edit.
    test.Step();
    rig->display->Input().QueueKeyPress(engine::Key::Return);
    test.Step();
    ASSERT_TRUE(fixture::StepUntil(test, [&] { return rig->VisiblePanel() == "classSuccess"; }));
    // One press of Return must lead to one request, not a second one from the edit ending.
    EXPECT_EQ(services.RequestsTo("/dev/class/register").size(), 1u);
    Entry().classCodeInput->SetText("typed");
    Entry().ClearInput();
    // "XYZ" was stored by the accepted submission, and ClearInput puts it back over "typed"
    // instead of leaving the input blank.
    EXPECT_EQ(Entry().classCodeInput->GetText(), "XYZ");
}

}  // namespace

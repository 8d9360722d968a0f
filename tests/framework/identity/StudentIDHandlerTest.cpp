/*
 * Follows a nickname from the input through a language filter to the store, and tests the filter
 * client on its own as well. Submitting sends a GET request to the filter; its answer and the
 * network state together decide whether the nickname is stored or a failure panel explains why
 * not. Run plays one row of the outcome table against a local service with a fresh engine and rig.
 * The later tests cover the empty submission, the reading of the filter's XML and the address it
 * is asked at.
 */
#include "framework/identity/StudentIDHandler.h"

#include "engine/net/NetworkReachability.h"
#include "engine/store/PreferenceStore.h"
#include "framework/identity/UsefulAPIs.h"
#include "framework/kit/EntryColours.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/framework/StartUpRig.h"
#include "tests/support/RawHttpCapture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using framework::EntryColours;
using framework::StudentIDHandler;
using framework::UsefulAPIs;

// One row of the table: the first few fields set the scene and the rest state what the screen and
// the store must show.
struct Outcome {
    const char* name;
    fixture::Answer filter;
    const char* reachability;
    bool closedPort;
    // Run steps frames until this panel is visible, so a wrong value shows up as a failed wait.
    const char* panel;
    const char* fail;
    const char* error;
    const char* input;  // what the input shows afterwards
    // Picks which set of checks Run makes. When false, the fail and error texts are compared and
    // the earlier nickname "old" must remain.
    bool stored;
};

class NicknameTest : public ::testing::Test {
protected:
    void Run(const Outcome& c) {
        SCOPED_TRACE(c.name);
        fixture::Services services;
        services.Set(services.filter, c.filter);
        if (c.closedPort) {
            // Changes a copy of the service settings and installs it before the engine and rig are
            // built, so the filter client finds the closed port from the start.
            framework::GameSettings settings = services.Settings();
            settings.services.languageFilterHost =
                "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort());
            framework::GameSettings::Install(settings);
        }
        engine::testing::TestEngine test;
        fixture::StartUpRig rig(test);
        test->Prefs().SetString("Player_ID", "old");
        engine::NetworkReachability::Of(test.Get()).SetOverride(c.reachability);
        test.Step();
        // A marker that tells the two outcomes apart: success leaves errorText untouched, so
        // "earlier" survives, while a failure replaces it.
        rig.nickname->errorText->SetText("earlier");
        rig.startUp->ShowPlayerPanel();
        int submitted = 0;
        auto connection = StudentIDHandler::OnStudentIDSubmitEvent.Connect([&] { ++submitted; });
        // The space, ampersand and equals sign would break up a query string if sent raw. Finding
        // the text whole in one parameter further down proves that it was escaped.
        rig.nickname->studentIdInput->SetText("Sam & Co=1");
        rig.nickname->SubmitId();
        // The event fires inside SubmitId, before the outcome is known, so it counts 1 for refused
        // nicknames too.
        EXPECT_EQ(submitted, 1);
        EXPECT_TRUE(rig.nickname->loading->ActiveSelf());
        ASSERT_TRUE(fixture::StepUntil(test, [&] { return rig.VisiblePanel() == c.panel; }))
            << rig.VisiblePanel();
        test.Step();
        auto& entry = *rig.nickname;
        EXPECT_FALSE(entry.loading->ActiveSelf());
        EXPECT_TRUE(entry.submitButton->Interactable());
        EXPECT_EQ(entry.studentIdInput->GetText(), c.input);
        EXPECT_EQ(test->Prefs().GetString("Player_ID"), c.stored ? "Sam & Co=1" : "old");
        if (c.stored) {
            EXPECT_EQ(entry.successText->Content(), "Sam & Co=1");
            EXPECT_EQ(entry.errorText->Content(), "earlier");
            EXPECT_EQ(entry.settingsText->Content(), "Sam & Co=1");
            EXPECT_TRUE(entry.settingsTick->ActiveSelf());
            EXPECT_TRUE(entry.resetButton->ActiveSelf());
            EXPECT_EQ(entry.myButton->GetColor(), EntryColours::submitColour1);
            EXPECT_TRUE(std::regex_match(test->Prefs().GetString("Player_Date"),
                                         std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2})")));
        } else {
            EXPECT_EQ(entry.failText->Content(), c.fail);
            EXPECT_EQ(entry.errorText->Content(), c.error);
            // The failure colours apply even though "old" is still stored: they reflect the
            // refused attempt, not the store.
            EXPECT_EQ(entry.myButton->GetColor(), EntryColours::emptyColour1);
            EXPECT_EQ(entry.myBackground->GetColor(), EntryColours::emptyColour2);
        }
        // With the closed port the request never reaches the local service, so there is nothing
        // recorded to inspect.
        if (!c.closedPort) {
            const auto requests = services.RequestsTo("/services/rest/");
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].method, "GET");
            EXPECT_EQ(requests[0].params.find("text")->second, "Sam & Co=1");
            EXPECT_EQ(requests[0].params.find("method")->second, "webpurify.live.check");
            EXPECT_EQ(requests[0].params.find("api_key")->second, fixture::FILTER_KEY);
        }
        // The key travels in the address, so logging that address in full would expose it. This
        // holds for failed requests too.
        EXPECT_EQ(test.Logs().Joined().find(fixture::FILTER_KEY), std::string::npos);
    }
};

// The filter is asked even when the device is offline, as the "clean but offline" row still
// expects one request. A flagged nickname is masked as "----" and removed from the input, while
// the other failures keep it there to be sent again. When the filter gives no usable answer the
// nickname is not accepted: online that reads NOT_CHECKED, offline the connection message takes
// its place.
TEST_F(NicknameTest, TheFilterAndTheConnectionDecide) {
    const Outcome cases[] = {
        {"clean and online",
         {200, fixture::FilterAnswer(0), "text/xml"},
         "local",
         false,
         "playerSuccess",
         "",
         "",
         "Sam & Co=1",
         true},
        {"flagged",
         {200, fixture::FilterAnswer(2), "text/xml"},
         "local",
         false,
         "playerFail",
         "----",
         "Error: Inappropriate language detected.",
         "",
         false},
        {"clean but offline",
         {200, fixture::FilterAnswer(0), "text/xml"},
         "none",
         false,
         "playerFail",
         "Sam & Co=1",
         "Error: No internet connection.",
         "Sam & Co=1",
         false},
        {"filter error status",
         {503, "down", "text/plain"},
         "local",
         false,
         "playerFail",
         "Sam & Co=1",
         StudentIDHandler::NOT_CHECKED,
         "Sam & Co=1",
         false},
        {"filter refuses the key",
         {200, R"(<?xml version="1.0"?><rsp stat="fail"><err code="100" msg="Invalid API Key"/></rsp>)",
          "text/xml"},
         "local",
         false,
         "playerFail",
         "Sam & Co=1",
         StudentIDHandler::NOT_CHECKED,
         "Sam & Co=1",
         false},
        {"filter unreachable while offline",
         {},
         "none",
         true,
         "playerFail",
         "Sam & Co=1",
         "Error: No internet connection.",
         "Sam & Co=1",
         false},
    };
    for (const Outcome& c : cases) Run(c);
}

TEST(NicknameEntry, AnEmptySubmissionClearsAStoredNicknameOrSaysNothingWasAdded) {
    fixture::Services services;
    engine::testing::TestEngine test;
    fixture::StartUpRig rig(test);
    test.Step();
    rig.startUp->ShowPlayerPanel();
    int submitted = 0;
    auto connection = StudentIDHandler::OnStudentIDSubmitEvent.Connect([&] { ++submitted; });
    // The input is still blank here, and nothing is stepped afterwards: an empty submission is
    // settled within the call.
    rig.nickname->SubmitId();
    EXPECT_TRUE(test.Logs().Contains("Toast: No Student ID Added"));
    EXPECT_EQ(rig.VisiblePanel(), "playerPanel");
    EXPECT_FALSE(rig.nickname->loading->ActiveSelf());

    // With a nickname and date stored, the same call becomes a reset and removes both keys.
    test->Prefs().SetString("Player_ID", "sam");
    test->Prefs().SetString("Player_Date", "2024/03/05 14:07");
    rig.nickname->SubmitId();
    EXPECT_EQ(rig.VisiblePanel(), "playerReset");
    EXPECT_FALSE(test->Prefs().HasKey("Player_ID"));
    EXPECT_FALSE(test->Prefs().HasKey("Player_Date"));
    EXPECT_EQ(rig.nickname->settingsText->Content(), "-");
    // Unlike a real nickname, an empty submission does not raise the event, not even when it
    // clears a stored one.
    EXPECT_EQ(submitted, 0);
    EXPECT_TRUE(services.Requests().empty());
}

// An element named "found" is used wherever it stands, as in the row where it is the third child
// and its spaces are ignored. Without that name the fourth child supplies the count, so the d
// element gives 2.
TEST(UsefulAPIs, TheCountIsReadFromTheAnswersFoundElement) {
    struct Case {
        std::string answer;
        // An empty optional means the answer could not be read, which must stay distinct from 0.
        // Treating a refused key or broken XML as 0 would let an unchecked nickname pass.
        std::optional<int> count;
    } cases[] = {
        {fixture::FilterAnswer(0), 0},
        {fixture::FilterAnswer(3), 3},
        // An answer whose count is its fourth child and has no element named "found".
        {R"(<?xml version="1.0"?><rsp stat="ok"><a/><b/><c/><d>2</d></rsp>)", 2},
        {R"(<rsp stat="ok"><method>m</method><format>rest</format><found> 1 </found></rsp>)", 1},
        {R"(<?xml version="1.0"?><rsp stat="fail"><err code="100" msg="Invalid API Key"/></rsp>)",
         std::nullopt},
        {R"(<?xml version="1.0"?><rsp stat="ok"><found>many</found></rsp>)", std::nullopt},
        {R"(<?xml version="1.0"?><rsp stat="ok"><a/></rsp>)", std::nullopt},
        {"not xml at all", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UsefulAPIs::ReadFlaggedCount(c.answer), c.count) << c.answer;
}

// The space becomes %20, the ampersand %26 and the equals sign %3D, so the text cannot add
// parameters of its own. Host and key are not passed in, so the services must be set up before the
// call.
TEST(UsefulAPIs, TheAddressPutsMethodKeyAndTextInThisOrder) {
    fixture::Services services;
    const std::string url = UsefulAPIs::CheckUrl("a b&c=d");
    EXPECT_EQ(url, services.server.Url("/services/rest/?method=webpurify.live.check&api_key=") +
                       fixture::FILTER_KEY + "&text=a%20b%26c%3Dd");
}

// Adding a second client must not redirect the shared instance away from the first.
TEST(UsefulAPIs, TheFirstClientIsKept) {
    engine::testing::TestEngine test;
    auto& first = test.CreateObject("a").AddComponent<UsefulAPIs>();
    test.CreateObject("b").AddComponent<UsefulAPIs>();
    EXPECT_EQ(UsefulAPIs::instance.Get(), &first);
}

}  // namespace

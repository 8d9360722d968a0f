#include "framework/data/AmazonUtilities.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "framework/base/GameSettings.h"
#include "framework/data/DataController.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/support/RawHttpCapture.h"

#include <gtest/gtest.h>

namespace {

using framework::AmazonUtilities;
using framework::DataController;

class PostJsonTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    fixture::Services services;
    DataController* hub = nullptr;

    void SetUp() override {
        hub = &test.CreateObject("hub").AddComponent<DataController>();
        hub->GAME_ID = "G7";
        test->Prefs().SetString("ClassCode", "ABC123");
    }

    // Posts and steps until the task's last log line is there.
    void Post(const std::string& url, const std::string& body, bool toast) {
        auto handle = hub->StartTask(AmazonUtilities::PostJSON(url, body, toast));
        ASSERT_TRUE(fixture::StepUntil(test, [&] { return !hub->IsTaskRunning(handle); }));
    }
};

TEST_F(PostJsonTest, DeliveryIsDecidedByTheRequestAndByTheErrorText) {
    struct Case {
        int status;
        bool delivered;
        const char* errorLine;  // nullptr: none
    } cases[] = {
        {200, true, nullptr},
        {201, true, nullptr},
        {404, false, "No Toast, Error: HTTP/1.1 404 Not Found"},
        {502, true, "No Toast, Error: HTTP/1.1 502 Bad Gateway"},
        {500, false, "No Toast, Error: HTTP/1.1 500 Internal Server Error"},
    };
    for (const Case& c : cases) {
        services.Set(services.gameData, {c.status, "{}"});
        test.Logs().Clear();
        Post(services.Settings().GameDataUrl(), R"({"a":1})", false);
        if (c.errorLine) EXPECT_TRUE(test.Logs().Contains(c.errorLine)) << c.status << test.Logs().Joined();
        else EXPECT_FALSE(test.Logs().Contains("Error:")) << c.status;
        EXPECT_TRUE(test.Logs().Contains(c.delivered ? "No Toast, Pushed Game Data to: ABC123"
                                                     : "No Toast, Failed to push Game Data to: ABC123"))
            << c.status << test.Logs().Joined();
        EXPECT_FALSE(test.Logs().Contains("Toast: ")) << c.status;
    }
    const auto requests = services.RequestsTo("/game-data");
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].body, R"({"a":1})");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("x-api-key"), fixture::API_KEY);
}

TEST_F(PostJsonTest, WithTheToastOnTheOutcomeIsShownWithTheClassCode) {
    services.Set(services.oldGameData, {200, "{}"});
    Post(services.Settings().OldGameDataUrl(), "{}", true);
    EXPECT_TRUE(test.Logs().Contains("Toast: Pushed Game Data to: <b><color=yellow>\nABC123</color></b>"));
    EXPECT_TRUE(test.Logs().Contains("Show Toast, Pushed Game Data to: ABC123"));

    const std::string refused = "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort()) + "/gameData/add";
    test.Logs().Clear();
    Post(refused, "{}", true);
    EXPECT_TRUE(test.Logs().Contains("Show Toast, Error: Cannot connect to destination host")) << test.Logs().Joined();
    EXPECT_TRUE(test.Logs().Contains("Toast: Failed to push Game Data to: <b><color=yellow>\nABC123</color></b>"));
    EXPECT_TRUE(test.Logs().Contains("Show Toast, Failed to push Game Data to: ABC123"));
}

TEST_F(PostJsonTest, NothingIsSentWithoutAClassCode) {
    test->Prefs().DeleteKey("ClassCode");
    Post(services.Settings().GameDataUrl(), "{}", true);
    EXPECT_TRUE(test.Logs().Contains("No ClassCode detected"));
    EXPECT_FALSE(test.Logs().Contains("Toast:"));
    EXPECT_TRUE(services.Requests().empty());
}

TEST_F(PostJsonTest, HeadersGoOutInOrderAndTheKeyIsNeverLogged) {
    support::RawHttpCapture raw;
    Post(raw.Url("/game-data"), R"({"é":"ü"})", false);
    ASSERT_EQ(raw.Requests().size(), 1u);
    const auto lines = support::RawHttpCapture::HeaderLines(raw.Requests()[0]);
    std::vector<std::string> ours;
    for (const auto& line : lines)
        if (line.rfind("Content-Type:", 0) == 0 || line.rfind("x-api-key:", 0) == 0) ours.push_back(line);
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0], "Content-Type: application/json");
    EXPECT_EQ(ours[1], std::string("x-api-key: ") + fixture::API_KEY);
    EXPECT_EQ(support::RawHttpCapture::Body(raw.Requests()[0]), R"({"é":"ü"})");
    EXPECT_EQ(test.Logs().Joined().find(fixture::API_KEY), std::string::npos);
}

TEST_F(PostJsonTest, TheClassConnectionNoticeCarriesTheDeviceAndGameButNoPlayer) {
    test->Prefs().SetString("DeviceID", "d41f0c6a9e");
    test->Prefs().SetString("Player_ID", "sam");
    int raised = 0;
    auto connection = DataController::OnClassConnectedEvent.Connect([&] { ++raised; });
    hub->ClassConnected();
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(fixture::StepUntil(test, [&] { return test.Logs().Contains("No Toast, Pushed Game Data to: ABC123"); }));
    const auto requests = services.RequestsTo("/student-status");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, R"({"status":"JOINED","classCode":"ABC123","gameID":"G7","deviceID":"d41f0c6a9e"})");
}

TEST_F(PostJsonTest, PushToAmazonPostsTheTextAndRaisesTheEventButNotWithoutText) {
    std::vector<std::string> pushed;
    auto connection = DataController::OnPushDataEvent.Connect([&](const std::string& text) { pushed.push_back(text); });
    hub->PushToAmazon(std::nullopt);
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "pushString is null."));
    EXPECT_TRUE(pushed.empty());
    hub->PushToAmazon(std::string(R"({"run":1})"));
    EXPECT_EQ(pushed, std::vector<std::string>{R"({"run":1})"});
    ASSERT_TRUE(fixture::StepUntil(test, [&] { return services.RequestsTo("/game-data").size() == 1; }));
    EXPECT_EQ(services.RequestsTo("/game-data")[0].body, R"({"run":1})");
}

TEST_F(PostJsonTest, TheOlderEnvelopeNestsEscapedTextsAndNamesSomeoneAlways) {
    test->Prefs().SetString("Player_ID", "sam");
    test->Prefs().SetString("SplitTest", "B");
    const std::string inner = AmazonUtilities::CreatePlayerData(R"({"x":1})", false);
    const std::regex shape(
        R"(\{"playerID":"sam","entryTime":"\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2}\.\d{3}","classCodeID":"ABC123&G7","splitTest":"B","gameData":"\{\\"x\\":1\}"\})");
    EXPECT_TRUE(std::regex_match(inner, shape)) << inner;
    const std::string outer = AmazonUtilities::CreatePushData(R"({"playerID":"sam"})");
    EXPECT_EQ(outer, R"({"table":"corvel_game_data","data":"{\"playerID\":\"sam\"}"})");

    for (const char* anonymous : {"na", ""}) {
        test->Prefs().SetString("Player_ID", anonymous);
        const std::string test_data = AmazonUtilities::CreatePlayerData("{}", true);
        EXPECT_TRUE(std::regex_search(test_data, std::regex(R"("playerID":"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")")))
            << test_data;
        EXPECT_NE(test_data.find(R"("classCodeID":"ABC123&TEST")"), std::string::npos);
    }
}

}  // namespace

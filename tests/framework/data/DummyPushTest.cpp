#include "framework/data/DummyPush.h"

#include "engine/core/SceneObject.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/NetworkUtilities.h"
#include "tests/framework/ServiceFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(DummyPush, TheTestPushSendsBothEnvelopesMarkedTest) {
    engine::testing::TestEngine test;
    fixture::Services services;
    test->Prefs().SetString("ClassCode", "ABC123");
    test->Prefs().SetString("DeviceID", "dev");
    auto& pusher = test.CreateObject("pusher").AddComponent<framework::DummyPush>();
    pusher.PushTest();
    ASSERT_TRUE(
        fixture::StepUntil(test, [&] { return test.Logs().Count("Pushed Game Data to: ABC123") == 2; }));
    const auto old = services.RequestsTo("/gameData/add");
    const auto current = services.RequestsTo("/game-data");
    ASSERT_EQ(old.size(), 1u);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_NE(old[0].body.find(R"(\"classCodeID\":\"ABC123&TEST\")"), std::string::npos) << old[0].body;
    EXPECT_NE(old[0].body.find(R"(\"gameData\":\"{\\\"test\\\":\\\"test\\\"}\")"), std::string::npos)
        << old[0].body;
    EXPECT_TRUE(std::regex_match(
        current[0].body,
        std::regex(
            R"(\{"table":"corvel_game_data","data":\{"playerID":"[0-9a-f-]{36}","entryTime":"[^"]+","classCodeID":"ABC123&TEST","splitTest":"-","deviceID":"dev","gameData":\{"test":"test"\}\}\})")))
        << current[0].body;
    EXPECT_TRUE(test.Logs().Contains("Show Toast, Pushed Game Data to: ABC123"));
    EXPECT_TRUE(test.Logs().Contains("No Toast, Pushed Game Data to: ABC123"));
}

TEST(DummyPush, TheFirstPusherIsKept) {
    engine::testing::TestEngine test;
    auto& first = test.CreateObject("a").AddComponent<framework::DummyPush>();
    engine::SceneObject& second = test.CreateObject("b");
    second.AddComponent<framework::DummyPush>();
    engine::Ref<engine::SceneObject> secondRef(second);
    test.Step();
    EXPECT_EQ(framework::DummyPush::testDataPusher.Get(), &first);
    EXPECT_FALSE(secondRef);
}

TEST(NetworkUtilities, TheCheckReportsTheDevicesBeliefOneFrameLater) {
    struct Case {
        const char* setting;
        bool connected;
    } cases[] = {{"none", false}, {"carrier", true}, {"local", true}};
    for (const Case& c : cases) {
        engine::testing::TestEngine test;
        engine::NetworkReachability::Of(test.Get()).SetOverride(c.setting);
        auto& owner = test.CreateObject("owner");
        auto& component = owner.AddComponent<framework::DummyPush>();
        std::optional<bool> answer;
        component.StartTask(
            framework::NetworkUtilities::CheckInternetConnection([&](bool value) { answer = value; }));
        EXPECT_FALSE(answer);
        test.Step();
        ASSERT_TRUE(answer) << c.setting;
        EXPECT_EQ(*answer, c.connected) << c.setting;
    }
}

}  // namespace

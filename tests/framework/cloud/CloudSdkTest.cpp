// The cloud client's queue: actions run on the next frame of the engine that queued them, those
// they queue wait a frame more, and another engine in the same process neither sees nor runs them.
#include "framework/cloud/CloudSdk.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CloudSdk, QueuedActionsRunOnTheirOwnEnginesFrames) {
    engine::testing::TestEngine test;
    test.CreateObject("cloud").AddComponent<framework::CloudInitializer>();
    std::vector<std::string> ran;
    framework::CloudSdk::RunOnMainThread([&] {
        ran.push_back("first");
        framework::CloudSdk::RunOnMainThread([&] { ran.push_back("queued by first"); });
    });
    {
        engine::testing::TestEngine other;
        other.CreateObject("otherCloud").AddComponent<framework::CloudInitializer>();
        EXPECT_EQ(framework::CloudSdk::QueuedCount(), 0u);
        other.StepFrames(2);
        EXPECT_TRUE(ran.empty()) << "the other engine runs none of this engine's actions";
    }
    EXPECT_EQ(framework::CloudSdk::QueuedCount(), 1u);
    test.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    test.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by first"}));
}

}  // namespace

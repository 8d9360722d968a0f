// Two engines in one process share nothing that an engine keeps: a canvas of one is not drawn or
// hit by the other, a picture read by one is read again by the other, each has its own services
// (web client, sound, quality level, network setting, device id) and its own log lines, and a
// part of one engine is gone with it.
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineParts.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/NetworkReachability.h"
#include "engine/platform/Platform.h"
#include "engine/quality/QualitySettings.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/web/WebClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// Get makes the part, with its default value, when a type is first asked for, and hands back the
// same object afterwards: the 3 written through one call is read by the next, while the second
// holder starts at 0.
TEST(EngineParts, APartIsMadeOnceForItsEngineAndGoesWithIt) {
    struct Count {
        int value = 0;
    };
    engine::EngineParts parts;
    parts.Get<Count>().value = 3;
    EXPECT_EQ(parts.Get<Count>().value, 3);
    engine::EngineParts other;
    EXPECT_EQ(other.Get<Count>().value, 0);
}

// The static calls here name no engine and go to the current one. That is the second while its
// block lasts and the first again once the block ends, so the same SortedRootCanvases call gives
// one canvas, none, then that one again.
TEST(EngineParts, TwoEnginesInOneProcessShareNoCanvasAndNoPicture) {
    const unsigned char pixels[] = {0, 255, 0, 255};
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "one-pixel.png";
    // Held in an optional so that the test can end this engine itself, ahead of the locals
    // declared after it.
    std::optional<engine::testing::TestEngine> first(std::in_place);
    ASSERT_TRUE(engine::Sprite::FromPixels(1, 1, pixels)->SavePng(file.string()));
    engine::Canvas& canvas = first->CreateObject("firstCanvas").AddComponent<engine::Canvas>();
    const auto firstPicture = engine::Sprite::Load(file.string());
    ASSERT_EQ(engine::Canvas::SortedRootCanvases(), std::vector<engine::Canvas*>{&canvas});
    {
        engine::testing::TestEngine second;
        EXPECT_TRUE(engine::Canvas::SortedRootCanvases().empty())
            << "the first engine's canvas stays its own";
        const auto secondPicture = engine::Sprite::Load(file.string());
        ASSERT_NE(secondPicture, nullptr);
        // firstPicture is still held at this point, so a cache common to both engines would have
        // returned that same pointer.
        EXPECT_NE(secondPicture, firstPicture) << "each engine reads the file for itself";
        EXPECT_EQ(engine::Sprite::Load(file.string()), secondPicture) << "and keeps it while it is shown";
    }
    EXPECT_EQ(engine::Canvas::SortedRootCanvases(), std::vector<engine::Canvas*>{&canvas});
    // The engine goes while firstPicture still holds a picture that was loaded in it, so the
    // picture is released after its engine.
    first.reset();
}

// Making the second engine changes what Current returns, but the probe still answers with the
// engine whose object it was added to. Code in a component that needs its own engine should
// therefore use GetEngine.
TEST(EngineParts, AComponentReachesTheEngineItWasMadeInWhicheverRuns) {
    struct Probe : engine::Component {};
    engine::testing::TestEngine first;
    Probe& probe = first.CreateObject("probe").AddComponent<Probe>();
    engine::testing::TestEngine second;
    EXPECT_EQ(&engine::Engine::Current(), &second.Get());
    EXPECT_EQ(&probe.GetEngine(), &first.Get());
}

TEST(EngineParts, TwoEnginesKeepTheirLogLinesApartAndTheProgramsLogHearsBoth) {
    // Declared before the optional, so it also outlives the first engine and can hear the line
    // logged after both are gone.
    engine::LogCapture program;  // made while no engine runs: the program's, like the log file
    std::optional<engine::testing::TestEngine> first(std::in_place);
    engine::Log::Info("from the first");
    {
        engine::testing::TestEngine second;
        engine::Log::Info("from the second");
        EXPECT_FALSE(second.Logs().Contains("from the first"));
        EXPECT_TRUE(second.Logs().Contains("from the second"));
    }
    EXPECT_TRUE(first->Logs().Contains("from the first"));
    EXPECT_FALSE(first->Logs().Contains("from the second"));
    // With no engine left, the next line can reach only the program's capture.
    first.reset();
    engine::Log::Info("after both");
    // One line from each engine makes 2; "after both" lacks the counted text and is checked
    // separately.
    EXPECT_EQ(program.Count("from the "), 2u);
    EXPECT_TRUE(program.Contains("after both"));
}

// Every setting of the first engine is moved off the value expected of a fresh one (LOW against
// HIGH, 0.2 against 1.0), so a shared service would show up in the second engine. After the block
// the first is read again, to see that the second's life changed nothing in it.
TEST(EngineParts, TwoEnginesInOneProcessHaveServicesOfTheirOwn) {
    using engine::QualitySettings;
    engine::testing::TestEngine first;
    QualitySettings::Of(first.Get()).SetQualityLevel(QualitySettings::LOW, engine::ExpensiveChanges::Apply);
    engine::AudioSystem::Of(first.Get()).SetListenerVolume(0.2f);
    engine::NetworkReachability::Of(first.Get()).SetOverride("none");
    first->App().SetDeviceIdOverride("first-tablet");
    // The first engine is never stepped in this test, so the request stays in flight: not done
    // after the second engine's two frames, and still counted as 1 at the end.
    const auto request = engine::WebClient::Of(first.Get()).Get("http://127.0.0.1:1/never-polled");
    {
        engine::testing::TestEngine second;
        EXPECT_EQ(QualitySettings::Current().QualityLevel(), QualitySettings::HIGH);
        EXPECT_FLOAT_EQ(engine::AudioSystem::Current().ListenerVolume(), 1.0f);
        // Differs from the first engine's "none" on purpose: if the override were shared, the
        // first would no longer read NotReachable below.
        engine::NetworkReachability::Of(second.Get()).SetOverride("local");
        EXPECT_NE(engine::Platform::DeviceUniqueIdentifier(second.Get()), "first-tablet");
        EXPECT_EQ(engine::WebClient::Of(second.Get()).InFlightCount(), 0u);
        second.StepFrames(2);
        EXPECT_FALSE(request->IsDone()) << "the second engine polls only its own client";
    }
    // Current means the first engine again here, since the second ended with its block.
    EXPECT_EQ(QualitySettings::Current().QualityLevel(), QualitySettings::LOW);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Current().ListenerVolume(), 0.2f);
    EXPECT_EQ(engine::NetworkReachability::Of(first.Get()).Current(), engine::Reachability::NotReachable);
    EXPECT_EQ(engine::Platform::DeviceUniqueIdentifier(first.Get()), "first-tablet");
    EXPECT_EQ(engine::WebClient::Of(first.Get()).InFlightCount(), 1u);
}

}  // namespace

// The game's small widgets: the description toggle and the fade-in that runs on real time.
#include "game/ui/Fade.h"
#include "game/ui/UIBehaviors.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

TEST(GameWidgets, TheDescriptionToggleShowsOneSideAndTwiceTheSameLeavesItSo) {
    engine::testing::TestEngine test;
    engine::SceneObject& root = test.CreateObject("list");
    engine::SceneObject& description = root.AddChild("description");
    engine::SceneObject& icon = root.AddChild("icon");
    auto& toggle = root.AddComponent<engine::Toggle>();
    auto& behaviours = root.AddComponent<game::UIBehaviors>();
    behaviours.toggle = toggle;
    behaviours.descriptions = {description};
    behaviours.icons = {icon};
    for (bool on : {true, false}) {
        // The toggle changes without telling its listeners, so the direct calls below are what
        // updates the objects.
        toggle.SetIsOnWithoutNotify(on);
        // The second call must leave things as they are, which holds only if ToggleDescription
        // reads the toggle's state and does not flip the objects.
        for (int twice = 0; twice < 2; ++twice) {
            behaviours.ToggleDescription();
            EXPECT_EQ(description.ActiveSelf(), on);
            EXPECT_EQ(icon.ActiveSelf(), !on);
        }
    }
    engine::SceneObject& ad = root.AddChild("appAdPanel");
    behaviours.appAdPanel = ad;
    behaviours.TurnOffPanel();
    EXPECT_FALSE(ad.ActiveSelf());
}

TEST(GameWidgets, TheFadeReachesOpaqueAfterTwoSecondsOfRealTimeEvenWhenTheGameIsPaused) {
    engine::testing::TestEngine test;
    engine::SceneObject& object = test.CreateObject("fade");
    game::Fade* fade = nullptr;
    {
        engine::ConstructionScope scope(test->Lifecycles());
        engine::Image& image = object.AddComponent<engine::Image>();
        image.SetColor({0.2f, 0.3f, 0.4f, 1});
        fade = &object.AddComponent<game::Fade>();
        // The image is assigned while the construction scope is still open. Once the scope has
        // closed, the checks below expect the instance to be registered and the alpha of 1 to have
        // become 0.
        fade->fadeImage = image;
    }
    EXPECT_EQ(game::Fade::instance.Get(), fade);
    engine::Image& image = *object.GetComponent<engine::Image>();
    EXPECT_EQ(image.Alpha(), 0);
    // Scaled game time now stands still, so a fade that counted it would stay at 0.
    test->Time().SetTimeScale(0);
    fade->FadeImages();
    test.StepFrames(60);
    // After 60 frames the fade should be about half way; the next 65, making 125, must finish it.
    EXPECT_GT(image.Alpha(), 0.3f);
    EXPECT_LT(image.Alpha(), 0.7f);
    test.StepFrames(65);
    EXPECT_FLOAT_EQ(image.Alpha(), 1);
    // Only alpha may change, so the red set at the start is still there.
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.2f);
}

}  // namespace

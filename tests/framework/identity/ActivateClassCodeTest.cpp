/*
 * Drives a button-operated toggle frame by frame and checks the exact angle and slide position it
 * reaches. The fixture builds a button object with two icons plus a separate input object, and
 * hands those references to the toggle. A click flips the open state and swaps the icons at once,
 * while the turn and the slide advance with later steps, so the tests watch `isAnimating` to learn
 * when the motion is over.
 */
#include "framework/identity/ActivateClassCode.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using framework::ActivateClassCode;

class ActivateClassCodeTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    ActivateClassCode* toggle = nullptr;
    engine::Button* button = nullptr;
    engine::SceneObject* input = nullptr;
    engine::SceneObject* mainIcon = nullptr;
    engine::SceneObject* cancelIcon = nullptr;

    void SetUp() override {
        test->App().SetScreenSize({1000, 600});
        engine::SceneObject& root = test.CreateObject("root");
        input = &root.AddChild("codeInput");
        engine::SceneObject& object = root.AddChild("activateButton");
        mainIcon = &object.AddChild("mainIcon");
        cancelIcon = &object.AddChild("cancelIcon");
        engine::ConstructionScope scope(test->Lifecycles());
        button = &object.AddComponent<engine::Button>();
        toggle = &object.AddComponent<ActivateClassCode>();
        toggle->codeInput = *input;
        toggle->mainIcon = *mainIcon;
        toggle->cancelIcon = *cancelIcon;
    }
    // `fmod` keeps the sign of its argument, so a negative rotation is lifted by 360: -2 reads as
    // 358.
    float Angle() const {
        const float z = std::fmod(toggle->Object().Transform().rotation, 360.0f);
        return z < 0 ? z + 360 : z;
    }
    float InputX() const { return input->Transform().anchoredPosition.x; }
};

TEST_F(ActivateClassCodeTest, TheInputStartsOffToTheLeft) {
    test.Step();
    EXPECT_EQ(toggle->moveValue, -400);
    EXPECT_EQ(toggle->rotEndpoint, 270);
    EXPECT_EQ(InputX(), -400);
}

TEST_F(ActivateClassCodeTest, OpeningTurnsAQuarterClockwiseWhileTheInputSlidesIn) {
    test.Step();
    button->Click();
    EXPECT_TRUE(toggle->isOpen);
    EXPECT_TRUE(cancelIcon->ActiveSelf());
    EXPECT_FALSE(mainIcon->ActiveSelf());
    test.Step();
    EXPECT_EQ(Angle(), 358);
    EXPECT_EQ(InputX(), -390);
    int frames = 1;
    // One frame has already turned 2 degrees, to 358; the other 88 take 44 more. The cap of 200
    // keeps a motion that fails to end from hanging the test.
    while (toggle->isAnimating && frames < 200) {
        test.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 46);  // 45 turning frames and the one that ends the motion
    EXPECT_EQ(Angle(), 270);
    EXPECT_EQ(InputX(), 0);
    EXPECT_TRUE(input->ActiveSelf());
    EXPECT_EQ(toggle->rotateVal, 0);

    button->Click();
    while (toggle->isAnimating) test.Step();
    EXPECT_EQ(Angle(), 0);
    EXPECT_EQ(InputX(), -400);
    EXPECT_FALSE(input->ActiveSelf());
    EXPECT_TRUE(mainIcon->ActiveSelf());
}

TEST_F(ActivateClassCodeTest, ASecondPressMidTurnReversesToItsOwnEndAngle) {
    test.Step();
    button->Click();
    // Ten frames at 2 degrees each bring the angle from 360 to 340, well short of the 270 end.
    test.StepFrames(10);
    EXPECT_EQ(Angle(), 340);
    button->Click();
    EXPECT_FALSE(toggle->isOpen);
    int frames = 0;
    while (toggle->isAnimating && frames < 200) {
        test.Step();
        ++frames;
    }
    EXPECT_EQ(Angle(), 0);
    EXPECT_EQ(InputX(), -400);
}

}  // namespace

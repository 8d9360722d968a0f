// The headline strip: each press shows the next headline and slides the strip a card to the left;
// the next button comes back 3 s later, and at the end of the strip the start button does.
#include "game/iat/TreatmentUI.h"

#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Builds the headline screen in code, with both buttons and the strip under one object. The
// component sits on the strip, which is also its scrollContent, so X() can read the slide through
// the component's own object.
struct Strip {
    engine::testing::TestEngine engine{{1.0f / 64.0f, 1, ""}};
    engine::SceneObject* next = nullptr;
    engine::SceneObject* start = nullptr;
    TreatmentUI* treatment = nullptr;
    std::vector<engine::SceneObject*> cards;

    Strip() {
        engine::SceneObject& screen = engine.CreateObject("treatment");
        next = &screen.AddChild("nextButton");
        start = &screen.AddChild("startButton");
        start->SetActive(false);
        engine::SceneObject& strip = screen.AddChild("scrollContent");
        // The scope stays open to the end of the constructor, so the buttons, the strip and all
        // six headlines are assigned while it is in force.
        engine::ConstructionScope scope(engine->Lifecycles());
        treatment = &strip.AddComponent<TreatmentUI>();
        treatment->nextButton = next;
        treatment->startButton = start;
        treatment->scrollContent = &strip;
        for (int i = 0; i < 6; ++i) {
            cards.push_back(&strip.AddChild("headline" + std::to_string(i)));
            // Cards start hidden, so Shown() counts just those that the component has turned on.
            cards.back()->SetActive(false);
            treatment->headlines.emplace_back(cards.back());
        }
    }
    int Shown() const {
        int shown = 0;
        for (auto* card : cards) shown += card->ActiveSelf() ? 1 : 0;
        return shown;
    }
    float X() const { return treatment->Object().Transform().anchoredPosition.x; }
};

TEST(TreatmentUI, TheFifthPressReachesTheEndAndTheStartButtonShowsThreeSecondsLater) {
    Strip strip;
    strip.engine.Step();
    EXPECT_EQ(strip.Shown(), 1) << "the first headline on the first frame";
    for (int press = 1; press <= 4; ++press) {
        strip.treatment->ScrollRight();
        EXPECT_FALSE(strip.next->ActiveSelf());
        // No frame is stepped between the press and these checks, so the slide and the new
        // headline must take effect inside ScrollRight itself.
        EXPECT_FLOAT_EQ(strip.X(), -517.0f * press);
        EXPECT_EQ(strip.Shown(), press + 1) << "earlier headlines stay shown";
        // 2.9 s and then 0.2 s more bracket the 3 s delay: still hidden at 2.9, back by 3.1.
        strip.engine.StepSeconds(2.9f);
        EXPECT_FALSE(strip.next->ActiveSelf()) << "press " << press;
        strip.engine.StepSeconds(0.2f);
        EXPECT_TRUE(strip.next->ActiveSelf()) << "press " << press;
        EXPECT_FALSE(strip.start->ActiveSelf());
    }
    strip.treatment->ScrollRight();
    // Five presses of 517 to the left make 2585, and the sixth and last card is now shown.
    EXPECT_FLOAT_EQ(strip.X(), -2585.0f);
    EXPECT_EQ(strip.Shown(), 6);
    strip.engine.StepSeconds(2.9f);
    EXPECT_FALSE(strip.start->ActiveSelf());
    strip.engine.StepSeconds(0.2f);
    EXPECT_TRUE(strip.start->ActiveSelf());
    // Runs well past another 3 s delay, so a next button that came back late would be caught.
    strip.engine.StepSeconds(5);
    EXPECT_FALSE(strip.next->ActiveSelf()) << "the next button stays hidden at the end";
}

}  // namespace

/*
 * Drives a swipeable card through the display's pointer input and stepped time, then checks where
 * it comes to rest and whether it reports itself closed. SetUp builds the canvas, the blur and the
 * card, and the tests share the raw pointers to them and the counter of closed events. A test that
 * needs exact positions first lets the entrance motion run out, because the card starts far off
 * screen. A drag then needs more stepped time before its outcome can be read, since the way back
 * and the way out are both motions and not jumps.
 */
#include "framework/kit/Card.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using framework::Card;
using framework::SwipeCloseCard;

class CardTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    // Declared after the engine because members are built in order and the display needs the
    // running engine. It is also destroyed before it.
    std::unique_ptr<engine::Display> display = engine::Display::Create(test.Get());
    Card* card = nullptr;
    engine::DropShadow* shadow = nullptr;
    engine::BlurBackdrop* blur = nullptr;
    int closed = 0;

    void SetUp() override {
        engine::SceneObject& canvas = test.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& backdrop = canvas.AddChild("blur");
        backdrop.Transform().Stretch();
        blur = &backdrop.AddComponent<engine::BlurBackdrop>();
        // The scope stays open until SetUp returns, so the shadow's numbers and the linked blur
        // are in place before it closes.
        engine::ConstructionScope scope(test->Lifecycles());
        engine::SceneObject& object = canvas.AddChild("infoCard");
        object.Transform().Stretch();
        object.AddComponent<engine::Image>();
        // The inset shadow comes first on purpose: a card that simply took the first DropShadow on
        // its object would pick this one, and the creation test would fail.
        auto& inset = object.AddComponent<engine::DropShadow>();
        inset.inset = true;
        shadow = &object.AddComponent<engine::DropShadow>();
        shadow->size = 10;
        shadow->distance = 4;
        card = &object.AddComponent<Card>();
        card->linkedBlur = *blur;
    }
    // 0.3 s outlasts the entrance, after which the offset is expected to be exactly zero.
    void Settle() { test.StepSeconds(0.3f); }
    // Adds one more subscription per call, so a test that calls it repeatedly on one card must
    // clear the event first, or one close would count several times.
    void Listen() { card->panelClosedEvent.Subscribe([this] { ++closed; }); }
    engine::InputState& Input() { return display->Input(); }
    // A real pointer through the display's router: a press at the centre, a drag sideways by dx
    // pixels over a few frames, and the release there; with exit, the pointer first moves onto
    // a widget of a higher canvas in a corner, so that it leaves the card before it lifts.
    void Drag(float dx, bool exit = false) {
        Input().QueuePointerDown({640, 360});
        test.Step();
        // The moves are fractions of dx, one per frame: a dx of 400 puts the pointer at 740, 840
        // and 1040.
        for (float part : {0.25f, 0.5f, 1.0f}) {
            Input().QueuePointerMove({640 + dx * part, 360});
            test.Step();
        }
        engine::Vec2 release{640 + dx, 360};
        if (exit) {
            engine::SceneObject& top = test.CreateObject("top");
            top.AddComponent<engine::Canvas>().sortingOrder = 10;
            engine::SceneObject& corner = top.AddChild("corner");
            // Anchors and pivot at zero put the 80 by 80 widget in the corner, so the point (40,
            // 40) is its middle. Its canvas sorts at 10 so that it takes the pointer from the
            // card.
            corner.Transform().anchorMin = corner.Transform().anchorMax = {0, 0};
            corner.Transform().pivot = {0, 0};
            corner.Transform().sizeDelta = {80, 80};
            corner.AddComponent<engine::Image>();
            test.Step();
            release = {40, 40};
            Input().QueuePointerMove(release);
            test.Step();
            EXPECT_FALSE(card->panelPressed) << "leaving the card ends the drag";
        }
        Input().QueuePointerUp(release);
        test.Step();
    }
};

TEST_F(CardTest, TheCardTakesItsMeasuresOnCreationFromTheOuterShadow) {
    // With a screen 1280 wide the drag threshold is a quarter, 320. The shadow ranges are 3 and 10
    // times the outer shadow's own values: size 10 gives 30 to 100, distance 4 gives 12 to 40.
    EXPECT_EQ(card->screenWidth, 1280);
    EXPECT_EQ(card->dragDistanceTheshold, 320);
    EXPECT_EQ(card->dropShadow.Get(), shadow);
    EXPECT_EQ(card->shadowSizeMinMax, (engine::Vec2{30, 100}));
    EXPECT_EQ(card->shadowDistanceMinMax, (engine::Vec2{12, 40}));
}

TEST_F(CardTest, AShownCardSlidesInFromTheLeftAndComesToRest) {
    // No frame has run yet, so this is the state that creation alone leaves: the card out on the
    // left and the blur still transparent.
    EXPECT_LT(card->OffsetPixels().x, -2000);
    EXPECT_EQ(blur->GetColor(), card->transparentColor);
    Settle();
    EXPECT_EQ(card->OffsetPixels(), (engine::Vec2{0, 0}));
    EXPECT_EQ(shadow->size, 10);
    EXPECT_EQ(blur->GetColor(), card->opaqueColor);
}

TEST_F(CardTest, DraggingTiltsGrowsAndDeepensTheShadow) {
    Settle();
    Input().QueuePointerDown({640, 360});
    test.Step();
    EXPECT_TRUE(card->panelPressed);
    EXPECT_EQ(card->rectTransform->scale, card->cardUp);
    EXPECT_EQ(shadow->size, 30);
    Input().QueuePointerMove({700, 360});
    // Both moves are queued before a single step, so one frame handles them together. The offset
    // counts from the press: 960 - 640 = 320.
    Input().QueuePointerMove({960, 360});
    test.Step();
    EXPECT_TRUE(card->panelPressed) << "the card that takes the drag keeps its press";
    EXPECT_NEAR(card->OffsetPixels().x, 320, 0.01);
    EXPECT_NEAR(card->rectTransform->rotation, -5, 0.01);
    EXPECT_NEAR(card->rectTransform->scale.x, 1.02f + 0.1f, 1e-4);
    // At 320 pixels the shadow is halfway through its range: 30 + 0.5 * 70 = 65.
    EXPECT_NEAR(shadow->size, 30 + 0.5f * 70, 1e-3);
}

TEST_F(CardTest, ReleaseSpringsBackOrFliesAwayAtTheThreshold) {
    struct Case {
        float dx;
        bool listener;
        bool exit;
        bool fliesAway;
    } cases[] = {
        {320, true, false, false},   // exactly a quarter of the screen: back
        {321, true, false, true},    // past it: away to the right
        {-400, true, false, true},   // away to the left
        {900, false, false, false},  // nobody listens: always back
        {400, true, true, true},     // leaving the card ends the drag like a release
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // One card serves all rows, so subscriptions, counter and position are put back first.
        // Without the clear, the row with no listener would still have the one from the row
        // before.
        card->panelClosedEvent.Clear();
        closed = 0;
        card->ResetCard();
        if (c.listener) Listen();
        Drag(c.dx, c.exit);
        EXPECT_FALSE(card->panelPressed);
        // The wait is split in two so that the first half can show that the event is not raised on
        // release, but only once the card has flown out.
        test.StepSeconds(0.15f);
        EXPECT_EQ(closed, 0);
        test.StepSeconds(0.15f);
        EXPECT_EQ(closed, c.fliesAway ? 1 : 0);
        if (c.fliesAway) {
            // The last step of the motion is taken just short of its end: off screen, on its side.
            EXPECT_GT(std::abs(card->OffsetPixels().x), 1280 + 640);
            // The side follows the drag and not the place of release: in the row with exit the
            // pointer lifts at x = 40, left of the press, yet the card leaves to the right.
            EXPECT_EQ(card->OffsetPixels().x > 0, c.dx > 0);
            EXPECT_LT(blur->GetColor().a, 0.2f);
        } else {
            EXPECT_EQ(card->OffsetPixels(), (engine::Vec2{0, 0}));
            EXPECT_EQ(card->rectTransform->rotation, 0);
            EXPECT_EQ(card->rectTransform->scale, (engine::Vec2{1, 1}));
        }
    }
}

TEST_F(CardTest, LerpAwayInvokeFliesARestingCardRightAndRaisesAfterTheMotion) {
    Settle();
    Listen();
    // There is no drag to give a direction here, and the card goes right. At 0.1 s it is still on
    // its way, and by 0.25 s the event has been raised.
    card->LerpAwayInvoke();
    test.StepSeconds(0.1f);
    EXPECT_EQ(closed, 0);
    EXPECT_GT(card->OffsetPixels().x, 0);
    test.StepSeconds(0.15f);
    EXPECT_EQ(closed, 1);
    EXPECT_GT(card->OffsetPixels().x, 1280 + 640);
}

TEST_F(CardTest, ASwipedCardHidesItsLinkedObject) {
    Settle();
    engine::SceneObject& target = test.CreateObject("target");
    auto& closer = target.AddComponent<SwipeCloseCard>();
    // Switched off while its references are set, so that it is enabled with the card already
    // known. The count of one shows that enabling subscribes it.
    closer.SetEnabled(false);
    closer.myCard = *card;
    closer.switchOff = target;
    closer.SetEnabled(true);
    EXPECT_EQ(card->GetSubscriberCount(), 1);
    Drag(500);
    test.StepSeconds(0.3f);
    EXPECT_FALSE(target.ActiveSelf());
    // The closer sits on the very object it hides, and once that is inactive its subscription is
    // gone as well.
    EXPECT_EQ(card->GetSubscriberCount(), 0);
}

}  // namespace

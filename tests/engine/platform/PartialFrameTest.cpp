// Frames drawn in part: after each kind of change only the rectangles that changed are drawn, and
// the pixels are those of the whole frame, byte for byte (the display's own check draws each
// partial frame whole once more and counts the frames that differ). The screen has what makes
// that hard: a blurred backdrop over stripes, a card with a soft shadow over it, text, overlapping
// siblings, a masked list and a toast.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/core/Lifecycle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/TweenPlayer.h"

#include <functional>
#include <string>

namespace engine::testing {
namespace {

// Builds one crowded screen, changes something on it and reads the display's counters to see how
// the next frames were drawn. Each test makes its own Screen, whose constructor swaps the scene's
// display for one that checks partial frames and then steps two frames, so the tests begin from a
// picture already drawn. The counters run on from that setup, so the tests note a starting value
// and compare against it. Mismatches are instead expected to be zero in total, which takes in the
// setup frames as well.
constexpr float SCREEN_PIXELS = 1280.0f * 720.0f;

// Place takes the centre and the size of a rectangle, measured in its parent from the lower left,
// so the spans given below are the centre plus and minus half the size.
struct Screen {
    HeadlessScene scene;
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;  // a blurred backdrop over the right-hand stripes
    SceneObject* card = nullptr;
    SceneObject* under = nullptr;  // two squares that overlap
    SceneObject* over = nullptr;
    SceneObject* content = nullptr;  // a list inside a mask
    Text* word = nullptr;

    Screen() {
        // The old display goes before the new one is made; assigning alone would create the second
        // while the first still stood on the same engine.
        scene.display.reset();
        DisplayOptions options;
        options.checkPartialFrames = true;
        scene.display = Display::Create(scene.engine.Get(), options);
        canvas = &scene.CreateCanvas("Canvas");
        for (int i = 0; i < 8; ++i)
            Fill(HeadlessScene::Place(*canvas, "stripe" + std::to_string(i), 80 + i * 160, 360, 80, 720),
                 i % 2 ? Color::FromRgba8(120, 170, 200) : Color::FromRgba8(240, 200, 120));
        // Spans x 950 to 1250, so stripe6 (1000 to 1080) and stripe7 (1160 to 1240) lie beneath
        // the blur.
        panel = &HeadlessScene::Place(*canvas, "panel", 1100, 360, 300, 500);
        panel->AddComponent<BlurBackdrop>().SetColor(Color{1, 1, 1, 0.8f});
        card = &HeadlessScene::Place(*canvas, "card", 420, 420, 500, 300);
        Fill(*card, Color::White()).SetRounded(24);
        DropShadow& shadow = card->AddComponent<DropShadow>();
        shadow.size = 30;
        shadow.distance = 10;
        SceneObject& wordObject = HeadlessScene::Place(*card, "word", 250, 150, 400, 120);
        word = &wordObject.AddComponent<Text>();
        word->SetText("Blue");
        word->SetFontSize(72);
        word->alignment = TextAnchor::MiddleCenter;
        word->outlineWidth = 2;
        // The squares share x 200 to 280, and the upper one is translucent, so swapping their
        // order changes pixels there.
        under = &HeadlessScene::Place(*canvas, "under", 200, 120, 160, 120);
        Fill(*under, Color::FromRgba8(200, 40, 40));
        over = &HeadlessScene::Place(*canvas, "over", 280, 160, 160, 120);
        Fill(*over, Color::FromRgba8(40, 160, 60).WithAlpha(0.7f));
        SceneObject& viewport = HeadlessScene::Place(*canvas, "viewport", 700, 120, 260, 160);
        viewport.AddComponent<RectMask>();
        Fill(viewport, Color::FromRgba8(250, 250, 250));
        // The list is 400 high in a window of 160 and reaches 120 past it at both ends, so a
        // scroll brings hidden rows in while others leave.
        content = &HeadlessScene::Place(viewport, "content", 130, 80, 260, 400);
        for (int i = 0; i < 8; ++i) {
            SceneObject& row = HeadlessScene::Place(*content, "row" + std::to_string(i), 130, 375 - i * 50, 240, 40);
            Fill(row, Color::FromRgba8(30 * i, 90, 200)).SetRounded(8);
        }
        scene.engine.StepFrames(2);
    }

    // Returns the Image it adds so that a caller can go on to round it. An object that already has
    // one is recoloured through GetComponent instead.
    static Image& Fill(SceneObject& object, Color color) {
        Image& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    Display& Shown() { return *scene.display; }
};

TEST(PartialFrames, EachChangeDrawsOnlyWhereItIsAndGivesTheWholeFramesPixels) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
        float mostOfScreen;  // the share of the screen the change may draw
    };
    // The shares leave room around the bare shape: the new dot covers 100 pixels, and its 0.01
    // allows 9216.
    const Case cases[] = {
        {"a word that changes", [](Screen& s) { s.word->SetText("Purple"); }, 0.15f},
        {"a word that fades", [](Screen& s) { s.word->SetColor(s.word->GetColor().WithAlpha(0.4f)); }, 0.15f},
        {"a word that goes", [](Screen& s) { s.word->Object().SetActive(false); }, 0.15f},
        {"a card that moves half a pixel", [](Screen& s) { s.card->Transform().anchoredPosition.x += 0.5f; }, 0.3f},
        {"a card that turns", [](Screen& s) { s.card->Transform().rotation = 4; }, 0.4f},
        {"a card that grows", [](Screen& s) { s.card->Transform().scale = {1.05f, 1.05f}; }, 0.4f},
        {"a deeper shadow", [](Screen& s) { s.card->GetComponent<DropShadow>()->size = 50; }, 0.4f},
        {"a square that comes to the front", [](Screen& s) { s.under->SetAsLastSibling(); }, 0.1f},
        {"a square that is destroyed", [](Screen& s) { Destroy(s.under); }, 0.1f},
        {"a new dot", [](Screen& s) { Screen::Fill(HeadlessScene::Place(*s.canvas, "dot", 40, 40, 10, 10), Color::Black()); }, 0.01f},
        {"a list scrolled in its mask", [](Screen& s) { s.content->Transform().anchoredPosition.y += 37; }, 0.1f},
        {"a stripe that changes under the backdrop", [](Screen& s) {
             // The blur spreads the stripe's new colour, so the panel has to be drawn again too:
             // 57600 pixels of stripe and 150000 of panel, less the 40000 they share, are about
             // 0.18 of the screen.
             s.canvas->FindChild("stripe7")->GetComponent<Image>()->SetColor(Color::FromRgba8(20, 20, 20));
         }, 0.25f},
        {"a backdrop that moves", [](Screen& s) { s.panel->Transform().anchoredPosition.y -= 13; }, 0.25f},
        {"a dot laid over the backdrop's edge", [](Screen& s) {
             // Centred on the panel's left edge at x 950, so half of the dot lies over the blur
             // and half beside it.
             Screen::Fill(HeadlessScene::Place(*s.canvas, "dot", 950, 500, 30, 30), Color::Black());
         }, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case, so that no change builds on an earlier one.
        Screen s;
        const std::uint64_t inPart = s.Shown().FramesDrawnInPart();
        const std::uint64_t pixels = s.Shown().PixelsDrawn();
        c.change(s);
        s.scene.engine.StepFrames(2);
        // The pixel check looks at partial frames, so a display that drew everything whole would
        // pass it without this line.
        EXPECT_GT(s.Shown().FramesDrawnInPart(), inPart) << "drawn in part, not whole";
        // The limit holds for both steps together. The counters are subtracted as integers first,
        // which keeps the difference exact before it becomes a float.
        EXPECT_LE(static_cast<float>(s.Shown().PixelsDrawn() - pixels), c.mostOfScreen * SCREEN_PIXELS);
        EXPECT_EQ(s.Shown().PartialFrameMismatches(), 0u);
    }
}

TEST(PartialFrames, SequencesOfPartialFramesKeepTheWholeFramesPixels) {
    Screen s;
    // A word fading out while a card slides and the list scrolls, then a toast in and out.
    Image& overImage = *s.over->GetComponent<Image>();
    // Four tweens of different lengths overlap, so the set of changed rectangles differs along the
    // way. The card ends with its right edge at x 950, where the backdrop begins.
    TweenPlayer::On(*s.card).Play(Tween::Position(*s.card, {420, 420}, {700, 380}, 0.5f));
    TweenPlayer::On(s.word->Object()).Play(Tween::Alpha(*s.word, 1, 0, 0.4f));
    TweenPlayer::On(*s.content).Play(Tween::Position(*s.content, {130, 80}, {130, 200}, 0.3f));
    TweenPlayer::On(*s.over).Play(Tween::Alpha(overImage, 0.7f, 0.1f, 0.3f));
    s.scene.engine.StepFrames(40);
    Toast::Show("Saved", 0.5f);
    s.scene.engine.StepFrames(80);
    // A floor, not an exact count: 120 steps are made, but a step that changes nothing draws no
    // frame.
    EXPECT_GE(s.Shown().FramesDrawnInPart(), 40u);
    EXPECT_EQ(s.Shown().PartialFrameMismatches(), 0u);
}

TEST(PartialFrames, AnExposedWindowOrANewSurfaceIsDrawnWhole) {
    Screen s;
    const std::uint64_t inPart = s.Shown().FramesDrawnInPart();
    const std::uint64_t drawn = s.Shown().FramesDrawn();
    // The size is the one SCREEN_PIXELS is worked out from; the call alone must be enough to give
    // up the kept picture.
    s.Shown().Resize(1280, 720);
    s.scene.engine.StepFrames(2);
    // Two steps but one frame: the first draws everything, the second finds nothing changed.
    EXPECT_EQ(s.Shown().FramesDrawn(), drawn + 1);
    EXPECT_EQ(s.Shown().FramesDrawnInPart(), inPart) << "a new surface holds nothing to keep";
}

}  // namespace
}  // namespace engine::testing

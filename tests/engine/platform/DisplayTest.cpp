// The display draws a frame only when its picture changed: an unchanged screen draws nothing, each
// kind of change draws once, a tween draws every frame it runs, a toast's end draws once more, and
// what a skipped frame leaves on screen is what a full redraw gives. What a full-screen opaque
// panel hides is not drawn.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/quality/QualitySettings.h"
#include "engine/render/BoundsRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/TweenPlayer.h"

#include <functional>
#include <string>

namespace engine::testing {
namespace {

// An image that counts how often it is drawn on screen (measuring where it lands is not drawing).
class CountedImage : public Image {
public:
    int draws = 0;
    void Draw(Renderer& renderer, const Affine2& map) override {
        // Bounds are measured by running Draw against a BoundsRenderer, so those passes must be
        // left out or the count would exceed the real draws.
        if (!dynamic_cast<BoundsRenderer*>(&renderer)) ++draws;
        Image::Draw(renderer, map);
    }
};

// A settled scene to change: a box with an image, a shadow and a group, and a text label inside
// it. The pointers refer to objects living in the scene, so they are good only as long as this
// struct.
struct Screen {
    HeadlessScene scene;
    SceneObject* canvas = nullptr;
    SceneObject* box = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    DropShadow* shadow = nullptr;
    CanvasGroup* group = nullptr;

    Screen() {
        canvas = &scene.CreateCanvas("Canvas");
        box = &HeadlessScene::Place(*canvas, "box", 400, 300, 300, 200);
        image = &box->AddComponent<Image>();
        image->SetColor(Color{0.2f, 0.4f, 0.8f, 1});
        shadow = &box->AddComponent<DropShadow>();
        group = &box->AddComponent<CanvasGroup>();
        SceneObject& text = HeadlessScene::Place(*box, "label", 150, 100, 280, 80);
        label = &text.AddComponent<Text>();
        label->SetText("Find the <b>red</b> circle");
        label->SetFontSize(24);
        // Draws the first picture here, so the counts taken by the tests start from an unchanged
        // screen.
        scene.engine.Step();
    }
    std::uint64_t Drawn() const { return scene.display->FramesDrawn(); }
    // Runs frames and says how many of them were drawn.
    std::uint64_t DrawsIn(int frames) {
        // The display's counter runs from its start, so only the difference belongs to these
        // frames.
        std::uint64_t before = Drawn();
        scene.engine.StepFrames(frames);
        return Drawn() - before;
    }
};

TEST(DrawOnChange, AnUnchangedScreenDrawsNothingAndEachChangeDrawsOnce) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
    };
    const Case cases[] = {
        {"a moved rectangle", [](Screen& s) { s.box->Transform().anchoredPosition.x += 1; }},
        {"a rotated rectangle", [](Screen& s) { s.box->Transform().rotation = 3; }},
        {"a new text", [](Screen& s) { s.label->SetText("Find the blue square"); }},
        {"a text alignment", [](Screen& s) { s.label->alignment = TextAnchor::MiddleCenter; }},
        {"a colour",
         [](Screen& s) {
             s.image->SetColor(Color{0.9f, 0.1f, 0.1f, 1});
         }},
        {"a pressed tint",
         [](Screen& s) {
             s.image->SetTint(Color{0.8f, 0.8f, 0.8f, 1});
         }},
        {"a shape", [](Screen& s) { s.image->SetRounded(12); }},
        {"a deeper shadow", [](Screen& s) { s.shadow->size = 30; }},
        {"a fade", [](Screen& s) { s.group->alpha = 0.5f; }},
        {"a hidden object", [](Screen& s) { s.label->Object().SetActive(false); }},
        {"a disabled graphic", [](Screen& s) { s.image->SetEnabled(false); }},
        {"a new child",
         [](Screen& s) { HeadlessScene::Place(*s.box, "dot", 10, 10, 8, 8).AddComponent<Image>(); }},
        {"a new surface of the same size", [](Screen& s) { s.scene.display->Resize(1280, 720); }},
        {"a quality level without blur",
         [](Screen& s) {
             QualitySettings::Of(s.scene.engine.Get()).SetQualityLevel(0, ExpensiveChanges::Apply);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case, so that one change cannot hide or add to the draws of the
        // next.
        Screen s;
        EXPECT_EQ(s.DrawsIn(10), 0u) << "an unchanged screen is not drawn";
        // Exactly 10, because the one earlier frame, run in the constructor, was drawn and not
        // skipped.
        EXPECT_EQ(s.scene.display->FramesSkipped(), 10u);
        c.change(s);
        // The frame after the change is drawn and the other four are skipped; 2 or more would mean
        // the change keeps marking the picture as new.
        EXPECT_EQ(s.DrawsIn(5), 1u);
    }
}

TEST(DrawOnChange, ATweenDrawsEveryFrameItRunsAndThenStops) {
    Screen s;
    TweenPlayer::On(*s.box).Play(Tween::Position(*s.box, {400, 300}, {600, 300}, 0.5f));
    std::uint64_t drawn = s.DrawsIn(30);  // 0.5 s at 1/60 s a frame
    // 30 frames are expected, with one frame of slack either way for rounding at the start and end
    // of the tween.
    EXPECT_GE(drawn, 29u);
    EXPECT_LE(drawn, 31u);
    EXPECT_EQ(s.DrawsIn(20), 0u);
}

TEST(DrawOnChange, AToastFadesInHoldsStillFadesOutAndItsEndDrawsOnceMore) {
    Screen s;
    Toast::Show("Saved", 1.0f);
    s.scene.engine.Step();  // the toast's canvas is made and shown
    EXPECT_GE(s.DrawsIn(9), 8u) << "fading in";
    EXPECT_EQ(s.DrawsIn(30), 0u) << "held at full strength";
    // By the end of this call 1 + 9 + 30 + 25 = 65 frames have run, about 1.08 s, so a toast shown
    // for 1 s is over.
    std::uint64_t fadeOut = s.DrawsIn(25);
    EXPECT_GE(fadeOut, 9u) << "fading out, then gone";
    EXPECT_TRUE(Toast::Instance()->CurrentMessage().empty());
    EXPECT_EQ(s.DrawsIn(10), 0u);
}

TEST(DrawOnChange, TheCaretBlinksTwiceASecondAndNothingElseIsDrawn) {
    Screen s;
    // A blink is a change of the picture: the caret shows for 0.5 s, hides for 0.5 s.
    SceneObject& field = HeadlessScene::Place(*s.canvas, "field", 800, 500, 300, 60);
    field.AddComponent<Image>();
    SceneObject& text = field.AddChild("text");
    text.Transform().Stretch();
    auto& shown = text.AddComponent<Text>();
    auto& input = field.AddComponent<InputField>();
    input.SetTextComponent(&shown);
    // Draws the new field before the focus, so that its appearance is not counted among the
    // blinks.
    s.scene.engine.Step();
    input.Focus();
    EXPECT_EQ(s.DrawsIn(110), 4u);  // 1.8 s: shown, hidden at 0.5 s, shown at 1 s, hidden at 1.5 s
}

TEST(DrawOnChange, PixelsAfterSkippedFramesEqualAFullRedraw) {
    Screen s;
    s.box->Transform().rotation = 7;
    s.scene.engine.StepFrames(3);
    // Makes sure the pixels read below come from a frame kept on screen; with no skipped frame the
    // comparison would prove nothing.
    ASSERT_GT(s.scene.display->FramesSkipped(), 0u);
    ScreenPixels kept = s.scene.display->ReadScreen();
    // Draws even though nothing changed, which gives the full redraw to compare with.
    s.scene.display->DrawNow();
    ScreenPixels redrawn = s.scene.display->ReadScreen();
    EXPECT_EQ(kept.argb, redrawn.argb);
    // A screenshot is always the whole current picture, even of a state made between frames.
    s.image->SetColor(Color{0.9f, 0.1f, 0.1f, 1});
    // No step runs between the colour change and this read, so the new colour can only come from a
    // picture drawn on request.
    EXPECT_TRUE(ColorNear(s.scene.Pixel({300, 250}), Color{0.9f, 0.1f, 0.1f, 1}, 0.05f));
}

TEST(DrawOnChange, AnOpaqueFullScreenPanelHidesWhatIsUnderIt) {
    Screen s;
    // Added to the canvas before the panel, so it lies beneath it; a later sibling would be drawn
    // on top and never be hidden.
    auto& hidden = HeadlessScene::Place(*s.canvas, "under", 900, 200, 100, 100).AddComponent<CountedImage>();
    SceneObject& panel = s.canvas->AddChild("trialPanel");
    panel.Transform().Stretch();
    Image& cover = panel.AddComponent<Image>();
    cover.SetColor(Color{0.95f, 0.95f, 0.95f, 1});
    auto& onTop = HeadlessScene::Place(panel, "symbol", 640, 360, 60, 60).AddComponent<CountedImage>();
    onTop.SetColor(Color{0.9f, 0.1f, 0.1f, 1});
    s.scene.engine.Step();
    // The panel was in place before the first step that could draw this image, so the count is
    // still zero.
    EXPECT_EQ(hidden.draws, 0);
    EXPECT_EQ(onTop.draws, 1);

    // Both changes lie wholly behind the panel: a new colour for the covered image and a shifted
    // box.
    hidden.SetColor(Color{0, 1, 0, 1});
    s.box->Transform().anchoredPosition.x += 50;
    EXPECT_EQ(s.DrawsIn(3), 0u) << "a change behind the panel changes nothing on screen";

    ScreenPixels culled = s.scene.display->ReadScreen();
    Renderer& renderer = s.scene.display->GetRenderer();
    renderer.BeginFrame(Color::FromRgba8(236, 239, 243));
    // Drawing the canvases directly leaves out nothing, so the covered image is drawn for the
    // first time and its count becomes 1. The pixels must still match those of the frame that
    // skipped it.
    CanvasDrawer::DrawAll(renderer);
    renderer.EndFrame();
    EXPECT_EQ(hidden.draws, 1);
    EXPECT_EQ(culled.argb, s.scene.display->ReadScreen().argb) << "leaving it out changes no pixel";

    struct Case {
        const char* name;
        std::function<void()> uncover;
        std::function<void()> restore;
    };
    // Each case breaks one condition for hiding what lies beneath: full opacity, a plain
    // rectangle, covering the whole screen, being active. The cases share one screen, so each
    // restore must undo its change completely before the next begins.
    const Case uncovering[] = {
        {"translucent", [&] { cover.SetAlpha(0.9f); }, [&] { cover.SetAlpha(1); }},
        {"rounded", [&] { cover.SetRounded(16); }, [&] { cover.shape = ImageShape::Rectangle; }},
        {"smaller than the screen", [&] { panel.Transform().Stretch(10); },
         [&] { panel.Transform().Stretch(); }},
        {"hidden", [&] { panel.SetActive(false); }, [&] { panel.SetActive(true); }},
    };
    for (const Case& c : uncovering) {
        SCOPED_TRACE(c.name);
        // Compared as a difference, since the direct redraw above and the earlier cases have
        // already raised the count.
        int before = hidden.draws;
        c.uncover();
        s.scene.engine.Step();
        EXPECT_EQ(hidden.draws, before + 1) << "what the panel no longer hides is drawn";
        c.restore();
        s.scene.engine.Step();
        // Once restored, the panel hides the image again: the step draws the panel's change but
        // adds nothing to this count.
        EXPECT_EQ(hidden.draws, before + 1);
    }
}

}  // namespace
}  // namespace engine::testing

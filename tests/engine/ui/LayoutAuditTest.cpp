// The layout audit finds what a reader would find wrong on a screen, and only what can be seen;
// the toast keeps clear of the buttons it would otherwise cover.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepUncovered.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Anchors and pivot all sit at the lower-left corner, so r is an offset from the parent's
// lower-left corner with y going up. On a canvas at the origin, {40, 600, 600, 60} covers x 40 to
// 640 and y 600 to 660.
SceneObject& Placed(SceneObject& parent, const std::string& name, Rect r) {
    SceneObject& object = parent.AddChild(name);
    object.Transform().SetAnchors({0, 0}, {0, 0});
    object.Transform().pivot = {0, 0};
    object.Transform().anchoredPosition = {r.x, r.y};
    object.Transform().sizeDelta = {r.width, r.height};
    return object;
}

Text& Words(SceneObject& parent, const std::string& name, Rect r, const std::string& text) {
    Text& t = Placed(parent, name, r).AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(24);
    t.SetColor(Color::Black());
    return t;
}

Button& Press(SceneObject& parent, const std::string& name, Rect r) {
    SceneObject& object = Placed(parent, name, r);
    object.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.6f, 1});
    return object.AddComponent<Button>();
}

// Both fragments must be in the same message, in either order. Two names that turn up in separate
// messages do not count as a pair.
bool Mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b = "") {
    for (const std::string& p : problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

TEST(LayoutAudit, ATidyScreenHasNoProblems) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    // The texts span y 600 to 660 and 500 to 560, the buttons x 40 to 240 and 260 to 460, so gaps
    // of 40 and 20 must pass as tidy.
    Words(canvas, "title", {40, 600, 600, 60}, "A short title");
    Words(canvas, "body", {40, 500, 600, 60}, "Some words under it.");
    Press(canvas, "ok", {40, 40, 200, 60});
    Press(canvas, "cancel", {260, 40, 200, 60});
    scene.engine.Step();
    EXPECT_EQ(std::vector<std::string>{}, LayoutAudit::Problems({1280, 720}));
}

TEST(LayoutAudit, FindsTextsOutOfTheirBoxesOrTheScreenAndTextsThatTouch) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    Words(canvas, "long", {40, 600, 120, 30}, "Far too many words for such a small box");
    // The box spans x 1100 to 1500 and the screen ends at 1280, so 220 units of it lie outside.
    Text& wide = Words(canvas, "wide", {1100, 400, 400, 40}, "Off the edge of the screen");
    wide.wrap = false;
    // These boxes span y 300 to 340 and 290 to 330, and so share a band 30 high.
    Words(canvas, "upper", {40, 300, 400, 40}, "Upper line");
    Words(canvas, "lower", {40, 290, 400, 40}, "Lower line");
    scene.engine.Step();
    const auto problems = LayoutAudit::Problems({1280, 720});
    EXPECT_TRUE(Mentions(problems, "Canvas/long", "needs")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, "Canvas/wide", "runs off the screen"));
    EXPECT_TRUE(Mentions(problems, "Canvas/upper", "Canvas/lower"));
}

TEST(LayoutAudit, FindsOverlappingCoveredAndTinyButtonsButNotHiddenOnes) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    Press(canvas, "left", {40, 40, 200, 60});
    Press(canvas, "right", {220, 40, 200, 60});
    Press(canvas, "tiny", {600, 40, 30, 30});
    // A banner that takes no presses drawn over a button, as a badly placed toast would be.
    Press(canvas, "under", {800, 40, 200, 60});
    Image& banner = Placed(canvas, "banner", {850, 20, 300, 40}).AddComponent<Image>();
    banner.SetColor(Color::Black());
    banner.SetRaycastTarget(false);
    // A modal panel hides the buttons and texts under it: they are not judged.
    SceneObject& overlay = scene.CreateCanvas("Overlay", 5);
    Press(canvas, "hiddenA", {40, 400, 200, 60});
    Press(canvas, "hiddenB", {100, 400, 200, 60});
    Words(canvas, "hiddenText", {40, 650, 60, 20}, "Words that do not fit under the panel");
    Placed(overlay, "panel", {0, 380, 1280, 340}).AddComponent<Image>().SetColor(Color::White());
    scene.engine.Step();
    const auto problems = LayoutAudit::Problems({1280, 720});
    EXPECT_TRUE(Mentions(problems, "Canvas/left and Canvas/right overlap")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, "Canvas/tiny", "smaller than a finger"));
    EXPECT_TRUE(Mentions(problems, "Canvas/under is partly covered by Canvas/banner"));
    EXPECT_FALSE(Mentions(problems, "hidden")) << ::testing::PrintToString(problems);
}

TEST(LayoutAudit, FindsATextThatAPanelDrawnOverItCoversInPart) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    Words(canvas, "value", {400, 300, 200, 40}, "1820.10");
    Words(canvas, "whole", {400, 500, 200, 40}, "Under the card");
    SceneObject& overlay = scene.CreateCanvas("Overlay", 5);
    // A note over the right half of the value, and a card over the whole of the other text.
    Image& note = Placed(overlay, "note", {450, 280, 300, 80}).AddComponent<Image>();
    note.SetColor(Color::Black());
    note.SetRaycastTarget(false);
    Placed(overlay, "card", {300, 460, 500, 120}).AddComponent<Image>().SetColor(Color::White());
    scene.engine.Step();
    const auto problems = LayoutAudit::Problems({1280, 720});
    EXPECT_TRUE(Mentions(problems, "Canvas/value is partly covered by Overlay/note")) << ::testing::PrintToString(problems);
    EXPECT_FALSE(Mentions(problems, "Canvas/whole"));
}

TEST(LayoutAudit, FindsACrampedButtonLabelUnequalLabelsInARowAndASquashedIcon) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    // A tab whose label runs up to its sides, and one with air around it.
    Button& cramped = Press(canvas, "cramped", {40, 40, 96, 60});
    Words(cramped.Object(), "label", {2, 0, 92, 60}, "Options").wrap = false;
    Button& roomy = Press(canvas, "roomy", {200, 40, 200, 60});
    Words(roomy.Object(), "label", {0, 0, 200, 60}, "OK").alignment = TextAnchor::MiddleCenter;
    // A tick drawn in a unit square, stretched to a flat box, and the same keeping its shape.
    for (const auto& [name, keeps] : {std::pair{"flatTick", false}, std::pair{"keptTick", true}}) {
        Image& tick = Placed(canvas, name, {keeps ? 700.0f : 500.0f, 400, 90, 40}).AddComponent<Image>();
        tick.shape = ImageShape::Polygon;
        tick.polygon = {{0.0f, 0.55f}, {0.15f, 0.7f}, {0.4f, 0.4f}, {0.85f, 1.0f}, {1.0f, 0.85f}, {0.4f, 0.05f}};
        tick.preserveAspect = keeps;
        tick.SetColor(Color::Black());
    }
    // Two choices side by side, one of them shrunk.
    Button& keep = Press(canvas, "keep", {40, 600, 260, 60});
    Words(keep.Object(), "label", {14, 0, 232, 60}, "Keep").SetFontSize(26);
    Button& drop = Press(canvas, "drop", {316, 600, 260, 60});
    Words(drop.Object(), "label", {14, 0, 232, 60}, "Delete").SetFontSize(16);
    scene.engine.Step();
    const auto problems = LayoutAudit::Problems({1280, 720});
    EXPECT_TRUE(Mentions(problems, "the labels of Canvas/keep and Canvas/drop, side by side, are of sizes 26 and 16"));
    EXPECT_TRUE(Mentions(problems, "\"Options\" of Canvas/cramped", "from the button's sides"))
        << ::testing::PrintToString(problems);
    EXPECT_FALSE(Mentions(problems, "Canvas/roomy"));
    EXPECT_TRUE(Mentions(problems, "Canvas/flatTick is drawn out of shape"));
    EXPECT_FALSE(Mentions(problems, "Canvas/keptTick"));
}

// A portrait screen uses its height: what it shows is centred on the middle third.
TEST(LayoutAudit, FindsAPortraitScreenStackedUnderItsTopButNotOneOnItsMiddle) {
    for (const float shift : {0.0f, -380.0f}) {
        HeadlessScene scene(720, 1280);
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        Words(canvas, "title", {40, 1060 + shift, 640, 60}, "A title under the top");
        Words(canvas, "body", {40, 980 + shift, 640, 60}, "Its sentence");
        Press(canvas, "start", {200, 860 + shift, 320, 80});
        // The corner button in the top band does not count.
        Press(canvas, "gear", {600, 1180, 72, 72});
        scene.engine.Step();
        const auto problems = LayoutAudit::Problems({720, 1280});
        EXPECT_EQ(Mentions(problems, "off its middle third"), shift == 0) << shift << ::testing::PrintToString(problems);
    }
}

TEST(Toast, MovesClearOfAButtonAtTheBottomCentre) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    // Spans x 240 to 1040 across the centre at 640, with its top edge at y 100, so a toast low in
    // the middle has to rise above it.
    Button& wide = Press(canvas, "wide", {240, 20, 800, 80});
    scene.engine.Step();
    Toast::Show("Your results were sent to your teacher.");
    scene.engine.StepSeconds(0.3f);
    SceneObject* panel = Toast::Instance()->Object().FindChild("toastPanel");
    ASSERT_NE(nullptr, panel);
    const Rect toast = panel->Transform().WorldRect();
    EXPECT_FALSE(toast.Overlaps(wide.Object().Transform().WorldRect()));
    EXPECT_LT(toast.y, 200) << "as low as it can be";
    EXPECT_EQ(std::vector<std::string>{}, LayoutAudit::Problems({1280, 720}));
}

// A chart over most of the screen, and a title and button around it: a toast finds the one band
// left, narrower and taller; with the band taken too, it waits unseen until the screen changes.
TEST(Toast, NeverLiesOverAKeptAreaATitleOrAButtonAndWaitsWhereNoPlaceIsFree) {
    HeadlessScene scene(1280, 720);
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    Placed(canvas, "chart", {0, 140, 1280, 500}).AddComponent<KeepUncovered>();
    Words(canvas, "title", {0, 640, 1280, 80}, "Mean response time by number of symbols").alignment = TextAnchor::MiddleCenter;
    Press(canvas, "back", {900, 16, 340, 64});
    SceneObject& band = Placed(canvas, "band", {0, 0, 880, 130});
    scene.engine.Step();
    Toast::Show("Your results could not be sent to your teacher. They are kept on this device.");
    scene.engine.StepSeconds(0.3f);
    ASSERT_FALSE(Toast::Instance()->IsWaiting());
    SceneObject* panel = Toast::Instance()->Object().FindChild("toastPanel");
    const Rect toast = panel->Transform().WorldRect();
    EXPECT_LT(toast.width, 880) << "narrower than its one-line form";
    EXPECT_EQ(std::vector<std::string>{}, LayoutAudit::Problems({1280, 720}));

    // The band is taken by a kept area too: the next message waits, its time not running.
    scene.engine.StepSeconds(3);
    band.AddComponent<KeepUncovered>();
    Toast::Show("Your results were sent to your teacher.");
    scene.engine.StepSeconds(5);
    EXPECT_TRUE(Toast::Instance()->IsWaiting());
    EXPECT_EQ(std::vector<std::string>{}, LayoutAudit::Problems({1280, 720}));
    engine::Destroy(&band);
    scene.engine.StepSeconds(0.5f);
    EXPECT_FALSE(Toast::Instance()->IsWaiting());
    EXPECT_EQ(Toast::Instance()->CurrentMessage(), "Your results were sent to your teacher.");
}


}  // namespace
}  // namespace engine::testing

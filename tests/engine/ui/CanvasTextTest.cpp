// Canvas scaling and size changes, text sizing and its cache, toasts, tweens and animation states.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/platform/sdl/SdlRenderer.h"

#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/TweenPlayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Most tests build a headless scene, change a component or the display, step the engine by hand
// and read back what came of it: rectangles, event lists, cache counters or a pixel. Time moves
// only through those steps, so the expected values follow from the frames counted. The rich text
// test calls the parser directly, and the wrapping test calls the layout function with its own
// requests, sharing the Words helper to measure single words.
TEST(Canvas, ScalesFromItsReferenceAndReportsSizeChanges) {
    HeadlessScene scene(1280, 720);
    SceneObject& root = scene.CreateCanvas("Canvas");
    Canvas& canvas = *root.GetComponent<Canvas>();
    SceneObject& corner = root.AddChild("settingsButton");
    corner.Transform().SetAnchors({0.04f, 0.82f}, {0.12f, 0.98f});
    // With no size added, the rectangle is exactly the area between the anchors, so its place can
    // be worked out from the canvas size.
    corner.Transform().sizeDelta = {0, 0};
    std::vector<Vec2> sizes;
    canvas.sizeChanged.Subscribe([&](Vec2 size) { sizes.push_back(size); });
    scene.engine.Step();
    EXPECT_FLOAT_EQ(1, canvas.ScaleFactor());
    // The first step at the starting size must not count as a change.
    EXPECT_TRUE(sizes.empty());

    ASSERT_TRUE(scene.display->Resize(720, 1280));  // a phone held upright
    scene.engine.Step();
    ASSERT_EQ(1u, sizes.size());
    // Against 1280 x 720 the ratios are 720/1280 = 0.5625 and 1280/720 = 1.778. Their product is
    // 1, so the middle in log scale, the geometric mean, is 1 as well.
    EXPECT_NEAR(1.0f, canvas.ScaleFactor(), 0.001f);  // halfway between the two ratios in log scale
    Rect button = corner.Transform().WorldRect();
    // The anchors times the new size: 0.04 x 720 = 28.8 and 0.82 x 1280 = 1049.6.
    EXPECT_NEAR(28.8f, button.x, 0.05f);
    EXPECT_NEAR(1049.6f, button.y, 0.05f);
    EXPECT_EQ(Vec2(720, 1280), scene.engine->App().ScreenSize());

    ASSERT_TRUE(scene.display->Resize(2560, 1440));
    scene.engine.Step();
    EXPECT_EQ(2u, sizes.size());
    EXPECT_NEAR(2.0f, canvas.ScaleFactor(), 0.001f);
    // The event carries canvas units, not pixels: 2560 / 2 = 1280.
    EXPECT_NEAR(1280, sizes.back().x, 0.01f);  // the layout holds in canvas units
    scene.engine.Step();
    EXPECT_EQ(2u, sizes.size()) << "no change, no event";
}

TEST(RichText, TagsParseAndBadTagsShowAsTyped) {
    struct Case {
        const char* source;
        const char* visible;
        std::size_t spans;
    };
    // Spans count the runs between tags: "a ", "b", " " and "i" make four. An unknown colour
    // leaves its tags visible, but a closing tag with no opening one is dropped, which leaves two
    // spaces and still splits the text in two. A tag left open is hidden all the same.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a <b>b</b> <i>i</i>", "a b i", 4},
        {"<color=red>r</color><color=#00FF0080>g</color>", "rg", 2},
        {"<size=20>big</size>", "big", 1},
        {"<color=nope>x</color>", "<color=nope>x</color>", 2},
        {"1 < 2 and </b> alone", "1 < 2 and  alone", 2},
        {"<b>unclosed", "unclosed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(c.visible, StripRichText(c.source));
        EXPECT_EQ(c.spans, ParseRichText(c.source, true).size());
    }
    auto spans = ParseRichText("<color=#00FF0080>g</color>", true);
    ASSERT_TRUE(spans[0].color);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(0.5f, spans[0].color->a, 0.01f);
    EXPECT_EQ("<b>x</b>", ParseRichText("<b>x</b>", false)[0].text) << "rich text off keeps the tags";
}

TEST(Text, AutomaticSizeIsTheLargestThatFitsAndWrapsWords) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& box = HeadlessScene::Place(canvas, "label", 300, 300, 300, 60);
    Text& text = box.AddComponent<Text>();
    text.SetText("A longer sentence that has to wrap");
    text.autoSize = true;
    text.minSize = 8;
    text.maxSize = 60;
    float chosen = text.ResolvedFontSize();
    // Strictly between the limits, so the box decided the size and not minSize or maxSize.
    EXPECT_GT(chosen, 8);
    EXPECT_LT(chosen, 60);
    const TextLayout& fitted = text.Layout();
    EXPECT_LE(fitted.width, 300.01f);
    EXPECT_LE(fitted.height, 60.01f);
    // Equal limits leave automatic sizing a single choice, which forces a size one above the
    // chosen one.
    text.maxSize = chosen + 1;
    text.minSize = chosen + 1;
    EXPECT_FLOAT_EQ(chosen + 1, text.ResolvedFontSize());  // the one bigger does not fit
    const TextLayout& bigger = text.Layout();
    EXPECT_TRUE(bigger.width > 300.01f || bigger.height > 60.01f);

    text.autoSize = false;
    text.SetFontSize(20);
    text.SetText("one two three four five six seven eight nine ten eleven");
    EXPECT_GT(text.Layout().lineWidths.size(), 1u);
    // The preferred width goes beyond the 300 wide box although the text wraps in it, so it is not
    // held to the wrap width.
    EXPECT_GT(text.PreferredWidth(), 300);
}

// Splits at spaces only. Runs of spaces give no empty words, and the last word is added after the
// loop since no space need follow it.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

TEST(Text, WrappedLinesNeverComeOutWiderThanTheWrapWidth) {
    HeadlessScene scene;
    // Sentences of the start-up screens; each word fits alone, so no line may overflow. Pieces
    // measured one by one add up narrower than the line drawn as one run.
    const char* sentences[] = {
        "You can go straight to the experiments. Nothing is sent to a class until you add a portal code.",
        "Check the code with your teacher and try again.",
        "Welcome! Did your teacher give you a <b>portal code</b> for your class?",
        "AVAVAVA WAWAWA Tytyty LTLTLT fffiii To Ta Te Yo Ya",
    };
    for (const char* sentence : sentences) {
        for (float wrap : {120.0f, 181.0f, 257.0f, 333.0f, 420.0f}) {
            for (float size : {14.0f, 19.0f, 26.0f}) {
                TextLayoutRequest request;
                request.fontSize = size;
                request.scale = 1.37f;
                float widestWord = 0;
                // Measured before wrapWidth is set, so each width is that of the word alone. The
                // tags are already stripped, hence parsing with rich text off.
                for (const std::string& word : Words(StripRichText(sentence)))
                    widestWord = std::max(widestWord, LayOutText(ParseRichText(word, false), request).width);
                if (widestWord > wrap) continue;  // a word longer than the line overflows by design
                request.wrapWidth = wrap;
                TextLayout laid = LayOutText(ParseRichText(sentence, true), request);
                EXPECT_FALSE(laid.overflowsWidth) << sentence << " at " << size << " in " << wrap;
                EXPECT_LE(laid.width, wrap + 0.01f) << sentence << " at " << size << " in " << wrap;
            }
        }
    }
}

TEST(Text, UnchangedTextIsNotRasterisedAgain) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    Text& text = HeadlessScene::Place(canvas, "label", 300, 300, 400, 60).AddComponent<Text>();
    text.SetText("Score <b>12</b>");
    scene.engine.Step();
    // The cast is unchecked and relies on the headless display drawing with an SdlRenderer. The
    // cache is held by reference, so later calls to Misses see new counts, while `misses` keeps
    // the old one.
    TextCache& cache = static_cast<SdlRenderer&>(scene.display->GetRenderer()).Texts();
    std::uint64_t misses = cache.Misses();
    // One miss for each span: the plain "Score " and the bold "12".
    EXPECT_EQ(2u, misses);
    scene.engine.StepFrames(5);
    text.SetColor(Color{1, 0, 0, 1});
    scene.engine.StepFrames(5);
    EXPECT_EQ(misses, cache.Misses()) << "neither redrawing nor a new colour rasterises";
    text.SetText("Score <b>13</b>");
    scene.engine.Step();
    // Only the bold span changed, so "Score " is found in the cache and "13" is the single new
    // miss.
    EXPECT_EQ(misses + 1, cache.Misses());
}

TEST(Toast, ShowsMessagesOneAfterAnotherAtTheBottomCentre) {
    HeadlessScene scene;
    scene.engine.Step();
    Toast::Show("First <b>one</b>");
    Toast::Show("Second", 1.0f);
    Toast* toast = Toast::Instance();
    ASSERT_NE(nullptr, toast);
    EXPECT_EQ("First <b>one</b>", toast->CurrentMessage());
    // The first message is already showing, so only the second counts as waiting.
    EXPECT_EQ(1u, toast->Waiting());
    scene.engine.StepSeconds(0.5f);
    SceneObject* panel = toast->Object().FindChild("toastPanel");
    ASSERT_NE(nullptr, panel);
    Rect rect = panel->Transform().WorldRect();
    EXPECT_NEAR(640, rect.Center().x, 0.5f);
    EXPECT_LT(rect.y, 100);
    // Sampled 8 units in from the left edge at mid height, to meet the panel's dark background.
    EXPECT_TRUE(ColorNear(scene.Pixel({rect.x + 8, rect.Center().y}), Color{0.15f, 0.15f, 0.15f, 1}, 0.1f));
    // 2.1 seconds in all: the first message has had its default time and the second is up. Another
    // 1.1 seconds outlasts the second's own 1.0.
    scene.engine.StepSeconds(1.6f);
    EXPECT_EQ("Second", toast->CurrentMessage());
    scene.engine.StepSeconds(1.1f);
    EXPECT_EQ("", toast->CurrentMessage());
    // The panel is switched off rather than destroyed, so the pointer found earlier still serves.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(SceneManager::PERSISTENT_SCENE_NAME, toast->Object().GetScene()->Name());
}

TEST(AnimationPlayer, PlaysNamedStatesAsTweensInGameOrRealTime) {
    HeadlessScene scene;  // 1/60 s frames
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& panel = HeadlessScene::Place(canvas, "panel", 100, 100, 50, 50);
    Image& image = panel.AddComponent<Image>();
    AnimationPlayer& player = panel.AddComponent<AnimationPlayer>();
    // A state is a function that returns its tweens. It captures `image` by reference, so the
    // image must outlive the player's use of the state.
    player.AddState("FadeIn", [&] { return std::vector<Tween>{Tween::Alpha(image, 0, 1, 0.5f)}; });
    player.AddState("Slide", [&] {
        return std::vector<Tween>{Tween::Position(panel, {100, 100}, {300, 100}, 0.5f).Using(TimeMode::Real)};
    });
    std::vector<std::string> finished;
    player.stateFinished.Subscribe([&](const std::string& name) { finished.push_back(name); });

    ASSERT_TRUE(player.Play("FadeIn"));
    // The tween's start value must be in place as soon as Play returns, before a frame has run.
    EXPECT_FLOAT_EQ(0, image.Alpha());
    scene.engine.StepFrames(15);
    // 15 frames of 1/60 s are 0.25 s, half of the 0.5 s fade.
    EXPECT_NEAR(0.5f, image.Alpha(), 0.01f);
    scene.engine->Time().SetTimeScale(0);
    scene.engine.StepFrames(10);
    EXPECT_NEAR(0.5f, image.Alpha(), 0.01f) << "game time stands still";
    player.Play("Slide");
    // 30 frames are 0.5 s, the whole slide, although the time scale is still 0.
    scene.engine.StepFrames(30);
    EXPECT_NEAR(300, panel.Transform().anchoredPosition.x, 0.01f) << "real time runs on";
    scene.engine.Step();
    // FadeIn is absent: it stood halfway when game time stopped, and a state that did not reach
    // its end is not reported.
    EXPECT_EQ((std::vector<std::string>{"Slide"}), finished);
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(scene.engine.Logs().Contains("no state 'Missing'"));

    // The scale tween below names no time mode, so it needs game time running again. Its 0.2 s
    // then end within the 0.25 s stepped.
    scene.engine->Time().SetTimeScale(1);
    TweenPlayer::On(panel).Play(Tween::Scale(panel, {1, 1}, {2, 2}, 0.2f).WithEase(Ease::OutQuad));
    scene.engine.StepSeconds(0.25f);
    EXPECT_NEAR(2, panel.Transform().scale.x, 0.001f);
    EXPECT_FALSE(TweenPlayer::On(panel).IsPlaying());
}

}  // namespace
}  // namespace engine::testing

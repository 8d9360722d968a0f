// The text cache: a run that cannot be drawn is remembered, not tried again every frame, and an
// outlined text is drawn from two cached runs, its rim dark around letters in the ink.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/platform/sdl/SdlRenderer.h"

#include "engine/platform/sdl/TextCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine::testing {
namespace {

TEST(TextCache, ARunThatCannotBeDrawnIsTriedOnceWhileItIsShown) {
    HeadlessScene scene;
    TextCache& cache = static_cast<SdlRenderer&>(scene.display->GetRenderer()).Texts();
    LogCapture logs;
    // A run of zero width cannot be rasterised.
    const std::string zeroWidth = "\u200b\u200b\u200b";
    const std::uint64_t missesBefore = cache.Misses();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(cache.Get(zeroWidth, {}, 40), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Misses() - missesBefore, 1u);
    EXPECT_EQ(logs.Count("Text: cannot draw a run of 9 bytes"), 1u) << logs.Joined();
    const TextCache::Entry* small = cache.Get("ok", {}, 20);
    ASSERT_NE(small, nullptr);
    EXPECT_GT(small->width, 0);
}

// How wide each stretch of one colour is along a row, left to right, from the first pixel that is
// not the background to the last: the rim, the letter's stem, the rim.
struct Stretch {
    char kind;  // 'r' rim, 'i' ink, '?' an edge pixel between them
    int width;
};

std::vector<Stretch> StretchesAlongRow(const ScreenPixels& screen, int y, Color background, Color ink, Color rim) {
    std::vector<Stretch> stretches;
    for (int x = 0; x < screen.width; ++x) {
        const Color pixel = screen.At(x, y);
        if (stretches.empty() && ColorNear(pixel, background, 0.05f)) continue;
        const char kind = ColorNear(pixel, rim, 0.05f) ? 'r' : ColorNear(pixel, ink, 0.05f) ? 'i' : '?';
        if (!stretches.empty() && stretches.back().kind == kind) ++stretches.back().width;
        else stretches.push_back({kind, 1});
    }
    while (!stretches.empty() && stretches.back().kind == '?') stretches.pop_back();
    return stretches;
}

TEST(TextCache, AnOutlinedTextIsItsInkInsideADarkRimFromTwoCachedRuns) {
    const Color background = Color::FromRgba8(236, 239, 243);
    const Color ink{0.95f, 0.15f, 0.15f, 1};
    const Color rim{0.1f, 0.1f, 0.12f, 1};
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& word = HeadlessScene::Place(canvas, "word", 640, 360, 300, 200);
    Text& text = word.AddComponent<Text>();
    text.SetText("I");
    text.SetFontSize(120);
    text.style.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    text.SetColor(ink);
    text.outlineWidth = 5;
    text.outlineColor = rim;
    scene.engine.Step();

    // Across the stem: the rim, the ink, the rim, each rim as wide as asked (give or take the
    // antialiased edge) and the same on both sides, so the letters sit in the middle of it.
    const std::vector<Stretch> row = StretchesAlongRow(scene.display->ReadScreen(), 360, background, ink, rim);
    std::vector<Stretch> solid;
    for (const Stretch& stretch : row)
        if (stretch.kind != '?') solid.push_back(stretch);
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_EQ(solid[0].kind, 'r');
    EXPECT_EQ(solid[1].kind, 'i');
    EXPECT_EQ(solid[2].kind, 'r');
    EXPECT_GT(solid[1].width, 15) << "the stem of a bold I";
    for (const Stretch& side : {solid[0], solid[2]}) {
        EXPECT_GE(side.width, 3);
        EXPECT_LE(side.width, 6);
    }
    EXPECT_LE(std::abs(solid[0].width - solid[2].width), 1);

    // Drawn again in another ink and faded: no new rasterisation, and the rim fades with the text.
    TextCache& cache = static_cast<SdlRenderer&>(scene.display->GetRenderer()).Texts();
    const std::uint64_t misses = cache.Misses();
    const Color blue{0.1f, 0.3f, 0.95f, 1};
    text.SetColor(blue);
    scene.engine.Step();
    EXPECT_EQ(cache.Misses(), misses);
    EXPECT_EQ(StretchesAlongRow(scene.display->ReadScreen(), 360, background, blue, rim).front().kind, 'r');
    word.AddComponent<CanvasGroup>().alpha = 0;
    scene.engine.Step();
    EXPECT_FALSE(scene.display->ReadScreen().Contains(Rect{490, 260, 300, 200}, rim, 0.2f))
        << "a faded text leaves no rim behind";
}

}  // namespace
}  // namespace engine::testing

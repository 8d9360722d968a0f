// The text cache: a run that cannot be drawn is remembered, not tried again every frame.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/render/TextCache.h"

namespace engine::testing {
namespace {

TEST(TextCache, ARunThatCannotBeDrawnIsTriedOnceWhileItIsShown) {
    HeadlessScene scene;
    TextCache& cache = scene.display->GetRenderer().Texts();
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

}  // namespace
}  // namespace engine::testing

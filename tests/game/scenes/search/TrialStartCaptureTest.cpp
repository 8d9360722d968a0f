// Trial starts captured frame by frame: the picture of the very frame in which a trial spawns
// never shows a symbol where it has not been placed, whether or not that frame has a physics step.
#include "game/scenes/search/SearchScreens.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/PatternPosition.h"
#include "tests/game/scenes/search/SearchSceneSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using fixture::SearchSceneSession;

// Whether every pixel of the area is within tolerance of the colour.
bool AllPixels(const engine::ScreenPixels& pixels, const engine::Rect& area, const engine::Color& colour) {
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            engine::Color c = pixels.At(x, y);
            if (std::abs(c.r - colour.r) > 0.02f || std::abs(c.g - colour.g) > 0.02f || std::abs(c.b - colour.b) > 0.02f)
                return false;
        }
    return true;
}

// Counts the physics steps of the frames it lives through.
class PhysicsStepCounter : public engine::Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(TrialStartCapture, NoSymbolIsSeenBeforeItIsPlaced) {
    support::TempDir data;
    SearchSceneSession app(data.Path(), 1280, 720, "PatternRecognition");
    app.Tap("simpleDefault");
    const engine::Vec2 spawn = app.Get("spawn").Transform().WorldPosition();
    const float half = game::scenes::search::SYMBOL_SIZE / 2;
    const engine::Rect atSpawn{spawn.x - half, spawn.y - half, 2 * half, 2 * half};
    auto& counter = app.Get("gamePanel").AddComponent<PhysicsStepCounter>();
    int startsWithoutPhysics = 0;
    // The first trial starts from the begin button, the others from an answer; each press waits a
    // different number of frames, so that the starts fall on every phase of the physics steps.
    std::string button = "beginButton";
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const engine::Vec2 at = app.Get(button).Transform().WorldRect().Center();
        app.Screen().Input().QueuePointerDown(at);
        app.Test().StepFrames(1 + trial % 4);
        const int stepsBefore = counter.steps;
        app.Screen().Input().QueuePointerUp(at);
        app.Test().Step();  // the trial spawns in this frame's input
        if (counter.steps == stepsBefore) ++startsWithoutPhysics;
        std::vector<engine::SceneObject*> symbols = app.Engine().Scenes().FindAllWithTag("Shape");
        ASSERT_FALSE(symbols.empty());
        bool placedOverSpawn = false;
        for (engine::SceneObject* symbol : symbols) {
            if (symbol->IsBeingDestroyed()) continue;
            const bool placed = symbol->GetComponent<game::PatternPosition>()->positionSet;
            EXPECT_TRUE(placed) << symbol->Name();
            placedOverSpawn = placedOverSpawn || (placed && Overlap(symbol->Transform().WorldRect(), atSpawn));
        }
        if (!placedOverSpawn) {
            EXPECT_TRUE(AllPixels(app.Screen().ReadScreen(), atSpawn, game::scenes::Palette::backdrop))
                << "something is drawn at the spawn point in the trial's first frame";
        }
        button = "absentButton";
    }
    EXPECT_GE(startsWithoutPhysics, 3) << "the capture must include starts in frames without a physics step";
}

}  // namespace

// The speed target of the Stroop trials: one frame of the trial screen (the word, six answer
// buttons, the feedback mark and the progress line) headless at 1280x720, median at most 1 ms,
// both as a run's frames come (an answer every 16th frame, so a new word, the tick or the cross and
// the fade come as often as a quick student makes them; a finished run loads the scene again
// untimed) and with every frame drawn in full.
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/Image.h"
#include "engine/testing/TestEngine.h"
#include "game/scenes/settings/SettingsPanelScreen.h"
#include "game/scenes/stroop/StroopScene.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/StroopPatternController.h"
#include "game/stroop/StroopResponse.h"

#include "bench/StroopTrialScreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using bench::TrialScreen;

// A quick student's trials as they come: an unchanged frame is not drawn again, so this is the
// cost of the frames of a run, with the share of them that were drawn.
void BM_StroopTrialFrame1280x720(benchmark::State& state) {
    TrialScreen screen;
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    const std::uint64_t drawnBefore = screen.display->FramesDrawn();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 16 == 0) game::StroopResponse::instance->DetermineResponse(frame / 16 % 6);
        screen.engine.Step();
        if (screen.RunOver()) {
            state.PauseTiming();
            screen.Start();
            state.ResumeTiming();
        }
    }
    state.counters["drawnShare"] =
        static_cast<double>(screen.display->FramesDrawn() - drawnBefore) / static_cast<double>(frame);
}
BENCHMARK(BM_StroopTrialFrame1280x720)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Every frame drawn in full: the cleared feedback mark changes its grey by a hair each frame (the
// word stays opaque, as it is while a student reads it), so no frame can be skipped, and every
// frame is drawn whole. This is the cost of drawing the trial screen once.
void BM_StroopTrialFrameDrawnEveryTime1280x720(benchmark::State& state) {
    TrialScreen screen(bench::Frames::Whole);
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    engine::Image& mark = *game::StroopResponse::instance->image;
    const engine::Color cleared = game::StroopResponse::CLEARED_MARK;
    const engine::Color nearly{cleared.r - 1.0f / 255, cleared.g, cleared.b, 1};
    const std::uint64_t drawnBefore = screen.display->FramesDrawn();
    int frame = 0;
    for (auto _ : state) {
        mark.SetColor(++frame % 2 == 0 ? cleared : nearly);
        screen.engine.Step();
    }
    state.counters["drawnShare"] =
        static_cast<double>(screen.display->FramesDrawn() - drawnBefore) / static_cast<double>(frame);
}
BENCHMARK(BM_StroopTrialFrameDrawnEveryTime1280x720)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

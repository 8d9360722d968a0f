// What the frame loop and the display cost: how often the loop wakes on the game's menu when
// nothing happens (a fake wall clock, so that a second of idling takes no real second), what a
// Stroop word costs drawn in part and drawn whole (the pixels drawn and the time to draw and
// present), and the onset latency of the words, from the start of the frame that changed the word
// to the end of its present, as the frame audit measures it.
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "game/stroop/StroopPatternController.h"
#include "game/stroop/StroopResponse.h"

#include "bench/StroopTrialScreen.h"
#include "tests/game/scenes/IdleMenu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A minute of the menu with nothing happening, through the real frame loop: wakes per idle
// second should be nought, and no wait should end before the minute does.
void BM_IdleMenuWakesPerSecond(benchmark::State& state) {
    constexpr double SPAN = 60;
    std::uint64_t frames = 0;
    int waits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture::IdleMenu menu;
        if (!menu.display || !fixture::FindShown(menu.test->Get(), "experiment0")) {
            state.SkipWithError("the menu did not open");
            return;
        }
        fixture::IdleWaiter waiter(menu.wall, menu.test->Get(), SPAN);
        engine::FrameLoop loop(menu.test->Get(), waiter);
        state.ResumeTiming();
        loop.Run();
        frames += loop.Frames();
        waits += waiter.waits;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wakesPerIdleSecond"] = static_cast<double>(frames) / runs / SPAN;
    state.counters["waitsPerIdleMinute"] = waits / runs;
}
BENCHMARK(BM_IdleMenuWakesPerSecond)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(3);

// One frame of the frame log: whether it was presented, how long that took, and the onset
// latency when it showed a stimulus.
struct LoggedFrame {
    bool drawn = false;
    double presentMs = 0;
    std::optional<double> onsetMs;
};

std::vector<LoggedFrame> ReadFrameLog(const std::filesystem::path& path) {
    // run, frame, intervalMs, paced, drawn, presentMs, onset, onsetLatencyMs
    std::vector<LoggedFrame> frames;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() < 8 || cells[4] == "drawn") continue;
        LoggedFrame frame;
        frame.drawn = cells[4] == "1";
        frame.presentMs = std::atof(cells[5].c_str());
        if (cells[6] == "1" && !cells[7].empty()) frame.onsetMs = std::atof(cells[7].c_str());
        frames.push_back(frame);
    }
    return frames;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A whole Stroop run of 20 words, an answer every 0.8 s, drawn in part (range 1) or whole (0):
// the pixels drawn and the presents per word, the median time to draw and present a picture,
// and the onset latency of the words (median and longest).
void BM_StroopWord(benchmark::State& state) {
    bench::TrialScreen screen(state.range(0) == 1 ? bench::Frames::InPart : bench::Frames::Whole);
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    const std::filesystem::path log = screen.folder.path / "frames.csv";
    screen.engine->Audit().WriteIntervalsTo(log.string());
    std::uint64_t pixels = 0, presents = 0, words = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.Start();
        const std::uint64_t pixelsBefore = screen.display->PixelsDrawn();
        const std::uint64_t drawnBefore = screen.display->FramesDrawn();
        state.ResumeTiming();
        for (int frame = 1; !game::StroopPatternController::instance->RunOver() && frame < 20'000; ++frame) {
            if (frame % 48 == 0) game::StroopResponse::instance->DetermineResponse(frame / 48 % 6);
            screen.engine.Step();
        }
        pixels += screen.display->PixelsDrawn() - pixelsBefore;
        presents += screen.display->FramesDrawn() - drawnBefore;
        words += game::StroopPatternController::NUM_TRIALS;
    }
    std::vector<double> presentTimes, onsets;
    for (const LoggedFrame& frame : ReadFrameLog(log)) {
        if (frame.drawn) presentTimes.push_back(frame.presentMs);
        if (frame.onsetMs) onsets.push_back(*frame.onsetMs);
    }
    const double perWord = words > 0 ? 1.0 / static_cast<double>(words) : 0;
    state.counters["pixelsPerWord"] = static_cast<double>(pixels) * perWord;
    state.counters["presentsPerWord"] = static_cast<double>(presents) * perWord;
    state.counters["presentMedianMs"] = Median(presentTimes);
    state.counters["onsetMedianMs"] = Median(onsets);
    state.counters["onsetLongestMs"] = onsets.empty() ? 0 : *std::max_element(onsets.begin(), onsets.end());
}
BENCHMARK(BM_StroopWord)->ArgName("partial")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

}  // namespace

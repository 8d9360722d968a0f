// The two speed targets of the visual search and its history:
// - spawning a 32-symbol trial and placing every symbol on the next physics step (one frame with
//   one 0.02 s physics step, which also frees the previous trial's symbols);
// - adding one run to a visual search history that already holds N entries: re-read from the
//   durable SQLite store, append, sort, write back.
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/serial/EngineJson.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "game/results/PersistentData.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/PatternPosition.h"
#include "game/search/trials/SPDataController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A fresh folder under the temporary folder, removed when the benchmark ends.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_search_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
};

struct TrialScene {
    BenchFolder folder;
    engine::testing::TestEngine engine{{0.02f, 7, folder.path.string()}};
    game::AlphaNumericPatternController* alpha = nullptr;

    TrialScene() {
        engine->Templates().Register("AlphaSymbol", [](engine::SceneObject& root) {
            root.SetTag("Shape");
            root.Transform().sizeDelta = {40, 40};
            root.AddComponent<engine::Text>();
            root.AddComponent<engine::BoxCollider>();
            root.AddComponent<game::PatternPosition>();
        });
        engine::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.Transform().Stretch();
        engine::SceneObject& gamePanel = canvas.AddChild("gamePanel");
        gamePanel.Transform().Stretch();
        canvas.AddChild("spawn").SetTag("Spawn");
        canvas.AddChild("experimentPanel").SetTag("ExperimentPanel");
        engine::SceneObject& controllers = canvas.AddChild("controllers");
        engine::ConstructionScope scope(engine->Lifecycles());
        auto& model = controllers.AddComponent<game::SearchPatternController>();
        model.gamePanel = &gamePanel;
        model.numObjects = {32};
        model.numTrials = 1 << 30;
        controllers.AddComponent<game::SPDataController>();
        alpha = &controllers.AddComponent<game::AlphaNumericPatternController>();
        alpha->SetTarget("T");
        alpha->SetDistractors("L");
    }
};

void BM_SpawnAndPlace32SymbolTrial(benchmark::State& state) {
    TrialScene scene;
    scene.alpha->InitExperiment();
    scene.alpha->SpawnExperiment();
    scene.engine.Step();
    for (auto _ : state) {
        scene.alpha->SpawnExperiment();
        scene.engine.Step();
    }
    if (scene.engine.Logs().Contains("Couldn't find")) state.SkipWithError("a symbol found no free place");
}
BENCHMARK(BM_SpawnAndPlace32SymbolTrial)->Unit(benchmark::kMicrosecond);

std::string HistoryOf(int entries) {
    game::PatternWrapper wrapper;
    for (int i = 0; i < entries; ++i)
        wrapper.myList.push_back({"player" + std::to_string(i % 37), "E1", "0", i % 2 ? "Simple" : "Hard",
                                  400.0f + static_cast<float>((i * 7919) % 5000) / 4.0f, "Alphanumeric", i % 3 == 0,
                                  i % 2 == 0, 4 << (i % 4)});
    std::sort(wrapper.myList.begin(), wrapper.myList.end(),
              [](const auto& a, const auto& b) { return a.responseTime < b.responseTime; });
    return engine::serial::EngineJson::Write(wrapper);
}

void BM_AddRunToHistory(benchmark::State& state) {
    BenchFolder folder;
    engine::testing::TestEngine engine{{0.02f, 1, folder.path.string()}};
    engine->SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(folder.path));
    const std::string stored = HistoryOf(static_cast<int>(state.range(0)));
    engine->Prefs().SetString(game::PersistentData::PATTERN_KEY, stored);
    auto& history = engine.CreateObject("persistentData").AddComponent<game::PersistentData>();
    history.currentPatternSave = {"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16};
    // Each add grows the history by one entry: a few dozen iterations leave it at about N.
    for (auto _ : state) {
        history.AddPattern();
        state.PauseTiming();
        engine.Logs().Clear();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(stored.size() / 1024) + " KiB stored");
}
BENCHMARK(BM_AddRunToHistory)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same when another writer changed the stored text since the last add, so that the re-read
// has to parse the whole history again.
void BM_AddRunToHistoryChangedElsewhere(benchmark::State& state) {
    BenchFolder folder;
    engine::testing::TestEngine engine{{0.02f, 1, folder.path.string()}};
    engine->SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(folder.path));
    const std::string stored = HistoryOf(static_cast<int>(state.range(0)));
    engine->Prefs().SetString(game::PersistentData::PATTERN_KEY, stored);
    auto& history = engine.CreateObject("persistentData").AddComponent<game::PersistentData>();
    history.currentPatternSave = {"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16};
    for (auto _ : state) {
        history.AddPattern();
        state.PauseTiming();
        engine->Prefs().SetString(game::PersistentData::PATTERN_KEY, stored);
        engine.Logs().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddRunToHistoryChangedElsewhere)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

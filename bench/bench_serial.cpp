// Speed of the serializers on the app's largest inputs: a results history of 10,000 entries as
// engine JSON, and a saved-experiments stream of 1,000 experiments. Targets: engine JSON at most
// 20 ms each way, the stream at most 10 ms each way (medians).
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonReader.h"
#include "game/results/PatternWrapper.h"
#include "game/search/saved/SavedExperimentsStream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace engine::serial;

namespace {

// The entries depend only on the index, so every run of the benchmarks handles the same text. Zero
// entries give an empty list.
game::PatternWrapper History(int entries) {
    game::PatternWrapper wrapper;
    for (int i = 0; i < entries; ++i) {
        // Entry 5, for example, is "player 5", "Simple", 401.85, "Alphanumeric", false, false, 8.
        // The last field cycles through 4, 8, 16 and 32, and the player names repeat after 37
        // entries.
        wrapper.myList.push_back({"player " + std::to_string(i % 37), "E1", "0", i % 2 ? "Simple" : "Hard",
                                  400.0f + static_cast<float>(i) * 0.37f, i % 3 ? "Alphanumeric" : "Shapes", i % 2 == 0,
                                  i % 5 != 0, 4 << (i % 4)});
    }
    return wrapper;
}

// Half of the count goes to each list, rounded down: 1000 gives 500 shape and 500 letter
// experiments, and 1001 gives the same.
game::SavedExperiments Saved(int experiments) {
    using namespace game;
    SavedExperiments saved;
    for (int i = 0; i < experiments / 2; ++i) {
        ShapeTarget target;
        target.myCol = {0.1f * static_cast<float>(i % 10), 0.2f, 0.3f, 1.0f};
        target.SetMyShape(static_cast<Shapes>(i % 4));
        target.shapeSet = target.colorSet = true;
        // Copied after the shape and both flags are set, so the distractor shares them and differs
        // from the target in colour alone.
        ShapeTarget distractor = target;
        distractor.myCol = {0.5f, 0.5f, 0.5f, 1.0f};
        saved.shapeTests.Add(
            {"Shapes " + std::to_string(i), target, distractor, 10 + i % 20, PatternType::Shapes});
        // The letter wraps after Z: index 27 gives 'B', with 17 as the number after the
        // distractors.
        saved.alphaTests.Add({"Letters " + std::to_string(i), static_cast<char16_t>(u'A' + i % 26), u"LTI7",
                              10 + i % 20, PatternType::Alphanumeric});
    }
    return saved;
}

void EngineJsonWriteHistory(benchmark::State& state) {
    // Built before the loop, so the time covers the writing and not the making of the entries.
    const auto wrapper = History(10000);
    for (auto _ : state) {
        std::string text = EngineJson::Write(wrapper);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(EngineJsonWriteHistory)->Unit(benchmark::kMillisecond);

void EngineJsonReadHistory(benchmark::State& state) {
    const std::string text = EngineJson::Write(History(10000));
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        auto wrapper = JsonReader::Read<game::PatternWrapper>(text);
        // A failed or short read would pass for a fast one, so it ends the whole program instead
        // of reporting a time.
        if (!wrapper || wrapper->myList.size() != 10000) std::abort();
        benchmark::DoNotOptimize(wrapper);
    }
}
BENCHMARK(EngineJsonReadHistory)->Unit(benchmark::kMillisecond);

void NrbfWriteSavedExperiments(benchmark::State& state) {
    const auto saved = Saved(1000);
    for (auto _ : state) {
        auto bytes = game::SavedExperimentsStream::Encode(saved);
        if (!bytes) std::abort();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(NrbfWriteSavedExperiments)->Unit(benchmark::kMillisecond);

void NrbfReadSavedExperiments(benchmark::State& state) {
    const auto bytes = game::SavedExperimentsStream::Encode(Saved(1000));
    // Checked here because the size and every pass of the loop dereference the result.
    if (!bytes) std::abort();
    state.counters["bytes"] = static_cast<double>(bytes->size());
    for (auto _ : state) {
        auto saved = game::SavedExperimentsStream::Decode(*bytes);
        // 500 is the half of 1000 that Saved puts in the letter list; change the two numbers
        // together.
        if (!saved || saved->alphaTests.items.size() != 500) std::abort();
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(NrbfReadSavedExperiments)->Unit(benchmark::kMillisecond);

}  // namespace

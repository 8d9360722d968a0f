// Placing the 32 symbols of a large search trial with overlap queries: every symbol starts at the
// spawn marker and draws up to 40 random places inside the trial panel, each checked with a query
// against every collider, as the trial layout does in one physics step. The argument is the
// symbol's side: 60 leaves room for all, 110 crowds the panel so that many draws are refused.
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int SYMBOLS = 32;
constexpr int DRAWS = 40;
constexpr float SPACING = 10;

struct Trial {
    engine::testing::TestEngine engine{{0.02f, 7, ""}};
    engine::SceneObject* panel = nullptr;
    std::vector<engine::SceneObject*> symbols;
    std::vector<engine::BoxCollider*> colliders;

    explicit Trial(float side) {
        engine::SceneObject& canvas = engine.CreateObject("Canvas");
        panel = &canvas.AddChild("ExperimentPanel");
        panel->Transform().sizeDelta = {1100, 600};
        for (int i = 0; i < SYMBOLS; ++i) {
            engine::SceneObject& symbol = panel->AddChild("shape" + std::to_string(i));
            symbol.Transform().sizeDelta = {side, side};
            auto& collider = symbol.AddComponent<engine::BoxCollider>();
            collider.size = {side + SPACING, side + SPACING};
            symbols.push_back(&symbol);
            colliders.push_back(&collider);
        }
    }

    // Returns how many symbols found a free place.
    int PlaceAll() {
        for (engine::SceneObject* symbol : symbols) symbol->Transform().anchoredPosition = {0, -260};
        engine::RandomSource& random = engine->Random();
        std::vector<engine::BoxCollider*> hits;
        int placed = 0;
        for (int i = 0; i < SYMBOLS; ++i) {
            engine::RectTransform& transform = symbols[i]->Transform();
            float w = transform.sizeDelta.x;
            float h = transform.sizeDelta.y;
            for (int draw = 0; draw < DRAWS; ++draw) {
                transform.anchoredPosition = {random.Range(-550 + w, 550 - w), random.Range(-300 + h + 75, 300 - h)};
                engine::Physics2D::OverlapBoxAll(transform.WorldPosition(), {w, h}, hits);
                if (hits.size() == 1 && hits[0] == colliders[i]) {
                    ++placed;
                    break;
                }
            }
        }
        return placed;
    }
};

void BM_PlaceThirtyTwoSymbols(benchmark::State& state) {
    Trial trial(static_cast<float>(state.range(0)));
    int placed = 0;
    for (auto _ : state) {
        placed = trial.PlaceAll();
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_PlaceThirtyTwoSymbols)->Arg(60)->Arg(110)->Unit(benchmark::kMicrosecond);

void BM_OneQueryAmongThirtyTwoColliders(benchmark::State& state) {
    Trial trial(60);
    trial.PlaceAll();
    std::vector<engine::BoxCollider*> hits;
    for (auto _ : state) {
        engine::Physics2D::OverlapBoxAll(trial.panel->Transform().WorldPosition(), {60, 60}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OneQueryAmongThirtyTwoColliders)->Unit(benchmark::kNanosecond);

}  // namespace

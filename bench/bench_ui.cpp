// Drawing speed of the widget tree, headless at 1280x720: one whole frame (every-frame steps and
// drawing) of a screen with 40 texts, 40 images and 32 rotated polygons; a whole frame of the
// game's menu when nothing on it changes (planned, found unchanged, not drawn); the text
// rasterisations a forced redraw of an unchanged screen costs (cache misses, which should be
// none); and start-up to the first drawn frame of an empty scene, with the resident memory then.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/quality/QualitySettings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScenes.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace engine;

SceneObject& Place(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    SceneObject& child = parent.AddChild(name);
    RectTransform& t = child.Transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = {x, y};
    t.sizeDelta = {w, h};
    return child;
}

struct TestScreen {
    testing::TestEngine engine;
    std::unique_ptr<Display> display;
    std::vector<SceneObject*> polygons;

    TestScreen() {
        display = Display::Create(engine.Get(), {});
        SceneObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        for (int i = 0; i < 40; ++i) {
            float x = 80 + (i % 8) * 150.0f;
            float y = 80 + (i / 8) * 130.0f;
            SceneObject& image = Place(root, "image" + std::to_string(i), x, y, 140, 60);
            Image& picture = image.AddComponent<Image>();
            picture.SetRounded(12);
            picture.SetColor(Color{0.09f, 0.46f, 0.56f, 1});
            SceneObject& label = Place(root, "text" + std::to_string(i), x, y, 140, 60);
            Text& text = label.AddComponent<Text>();
            text.SetText("Trial <b>" + std::to_string(i + 1) + "</b>");
            text.SetFontSize(22);
            text.alignment = TextAnchor::MiddleCenter;
            text.SetColor(Color::White());
        }
        for (int i = 0; i < 32; ++i) {
            SceneObject& shape = Place(root, "polygon" + std::to_string(i), 60 + (i % 16) * 78.0f,
                                       690 - (i / 16) * 70.0f, 56, 56);
            Image& polygon = shape.AddComponent<Image>();
            polygon.shape = ImageShape::Polygon;
            for (int k = 0; k < 6; ++k) {
                float angle = k * 3.14159265f / 3;
                polygon.polygon.push_back({0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
            }
            polygon.SetColor(Color{0.94f, 0.63f, 0.16f, 1});
            shape.Transform().rotation = static_cast<float>(i * 11);
            polygons.push_back(&shape);
        }
        engine.Step();
    }
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Registered first, so that its very first start is a cold one in this process (SDL, the renderer
// and the allocator not warmed up yet); firstStartMs reports that one.
void BM_StartUpToFirstFrameOfEmptyScene(benchmark::State& state) {
    static double firstStart = -1;
    double resident = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        EngineOptions options;
        options.fixedDeltaTime = 1.0f / 60.0f;
        options.headless = true;
        auto engine = std::make_unique<Engine>(options);
        auto display = Display::Create(*engine, {});
        Scene& scene = engine->Scenes().CreateScene("Empty");
        engine->Scenes().SetActiveScene(scene);
        scene.CreateRoot("Canvas").AddComponent<Canvas>();
        engine->Step();
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        if (firstStart < 0) firstStart = elapsed * 1000;
        resident = ResidentMegabytes();
        display.reset();
        engine.reset();
    }
    state.counters["residentMB"] = resident;
    state.counters["firstStartMs"] = firstStart;
}
BENCHMARK(BM_StartUpToFirstFrameOfEmptyScene)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FrameOf40Texts40Images32Polygons(benchmark::State& state) {
    TestScreen screen;
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    float turn = 0;
    for (auto _ : state) {
        turn += 1;
        for (SceneObject* polygon : screen.polygons) polygon->Transform().rotation += 1;
        screen.engine.Step();
    }
    benchmark::DoNotOptimize(turn);
}
BENCHMARK(BM_FrameOf40Texts40Images32Polygons)->Unit(benchmark::kMillisecond);

// The menu of a device that has finished onboarding, settled (its slide-ins and the reminder
// toast over), then frames in which nothing changes.
void BM_UnchangedMenuFrame(benchmark::State& state) {
    testing::TestEngine engine;
    auto display = Display::Create(engine.Get(), {});
    if (!display) {
        state.SkipWithError("no headless display");
        return;
    }
    engine->Prefs().SetString("DeviceID", "bench-device");
    engine->Prefs().SetInt("StartupComplete", 1);
    game::scenes::StartGame(engine.Get());
    engine.StepSeconds(5);
    Scene* active = engine->Scenes().ActiveScene();
    if (!active || active->Name() != game::scenes::MENU_SCENE) {
        state.SkipWithError("the menu did not open");
        return;
    }
    std::uint64_t drawnBefore = display->FramesDrawn();
    for (auto _ : state) engine.Step();
    state.counters["framesDrawn"] = static_cast<double>(display->FramesDrawn() - drawnBefore);
}
BENCHMARK(BM_UnchangedMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_UnchangedTextRedrawCacheMisses(benchmark::State& state) {
    TestScreen screen;
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    TextCache& cache = static_cast<SdlRenderer&>(screen.display->GetRenderer()).Texts();
    std::uint64_t before = cache.Misses();
    std::int64_t frames = 0;
    for (auto _ : state) {
        screen.engine.Step();
        screen.display->DrawNow();  // an unchanged frame is not drawn by the loop itself
        ++frames;
    }
    state.counters["missesPerFrame"] =
        benchmark::Counter(static_cast<double>(cache.Misses() - before) /
                           static_cast<double>(std::max<std::int64_t>(frames, 1)));
    state.counters["cachedRuns"] = static_cast<double>(cache.Size());
}
BENCHMARK(BM_UnchangedTextRedrawCacheMisses)->Unit(benchmark::kMillisecond);

// The settings overlay's look: the test screen under a full-screen blurred backdrop and a card
// with a soft shadow, at quality level 0 (Low) and 1 (High).
void BM_FrameUnderBlurredBackdrop(benchmark::State& state) {
    TestScreen screen;
    if (!screen.display) {
        state.SkipWithError("no headless display");
        return;
    }
    QualitySettings::Of(screen.engine.Get())
        .SetQualityLevel(static_cast<int>(state.range(0)), ExpensiveChanges::Apply);
    SceneObject& overlay = screen.engine.CreateObject("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 10;
    SceneObject& blur = Place(overlay, "blur", 640, 360, 1280, 720);
    blur.AddComponent<BlurBackdrop>().SetColor(Color::White());
    SceneObject& card = Place(overlay, "card", 640, 360, 900, 560);
    card.AddComponent<Image>().SetRounded(24);
    DropShadow& shadow = card.AddComponent<DropShadow>();
    shadow.size = 40;
    shadow.distance = 12;
    screen.engine.Step();
    for (auto _ : state) {
        screen.engine.Step();
        screen.display->DrawNow();
    }
}
BENCHMARK(BM_FrameUnderBlurredBackdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

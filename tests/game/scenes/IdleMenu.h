// The game's menu on a fake wall clock, settled, with a waiter that moves the clock instead of
// blocking: a minute of idling runs in milliseconds, and the waits and frames of the real frame
// loop can be counted. Shared by the menu's idle test and the frame benchmarks.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/FrameWaiter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Display.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "game/scenes/GameScenes.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace fixture {

struct IdleFolder {
    std::filesystem::path path;
    IdleFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "idle_menu_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~IdleFolder() {
        std::error_code code;
        std::filesystem::remove_all(path, code);
    }
};

class FakeWall : public engine::WallClock {
public:
    double now = 1000;
    double Now() const override { return now; }
};

// Waits by moving the fake clock: to the end of a timeout, or, without one, to the end of the span
// (where the app is asked to quit, as by input). Counts the waits and how long each one lasted.
class IdleWaiter : public engine::FrameWaiter {
public:
    IdleWaiter(FakeWall& wall, engine::Engine& engine, double span) : wall(wall), engine(engine), end(wall.now + span) {}

    bool WaitForInput(std::optional<double> timeout) override {
        if (timeout && *timeout <= 0) return false;
        ++waits;
        const double until = timeout ? std::min(wall.now + *timeout, end) : end;
        wall.now = until;
        if (until < end) return false;
        // The span is over: the quit arrives as a window's close would, as input.
        engine.App().Quit();
        return true;
    }
    void Sleep(double seconds) override {
        wall.now = std::min(wall.now + std::max(seconds, 0.0), end);
        if (wall.now >= end) engine.App().Quit();
    }

    int waits = 0;

private:
    FakeWall& wall;
    engine::Engine& engine;
    double end;
};

inline engine::SceneObject* FindShown(engine::Engine& engine, const std::string& name) {
    for (engine::SceneObject* object : engine.Scenes().AllObjects())
        if (object->Name() == name && object->ActiveInHierarchy() && !object->IsBeingDestroyed()) return object;
    return nullptr;
}

// The game from a fresh install to its menu, as measure-cpu's window gets there: the start-up
// question answered "later", the quit question confirmed, then a few seconds for the menu.
struct IdleMenu {
    IdleFolder folder;
    FakeWall wall;
    std::unique_ptr<engine::testing::TestEngine> test;
    std::unique_ptr<engine::Display> display;

    IdleMenu() {
        engine::testing::TestEngineOptions options;
        options.dataPath = folder.path.string();
        options.wallClock = &wall;
        test = std::make_unique<engine::testing::TestEngine>(options);
        engine::Engine& e = test->Get();
        e.App().SetPersistentDataPath(folder.path.string());
        e.SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(folder.path));
        display = engine::Display::Create(e, {});
        game::scenes::StartGame(e);
        Frames(20);
        Tap("questionLater");
        Frames(10);
        Tap("quitConfirm");
        Seconds(4);
        Settle();
    }

    // Until nothing moves: web requests (the start-up's, to the class services) end in real time,
    // however fast the fake clock runs.
    void Settle() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (test->Get().NextFrameDue().now && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            wall.now += 1.0 / 60;
            test->Step();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60)); }
    bool Tap(const std::string& name) {
        engine::SceneObject* object = FindShown(test->Get(), name);
        if (!object) return false;
        const engine::Vec2 at = object->Transform().WorldRect().Center();
        display->Input().QueuePointerDown(at);
        Frames(1);
        display->Input().QueuePointerUp(at);
        Frames(2);
        return true;
    }
};

}  // namespace fixture

/*
 * Builds a headless engine on either a supplied wall clock or a fixed frame time, and on
 * destruction removes the temporary data folder if it made one. Test objects go into one scene,
 * created and activated on first request and found by name afterwards.
 */
#include "engine/testing/TestEngine.h"

#include <cstdlib>
#include <filesystem>

namespace engine::testing {

TestEngine::TestEngine(TestEngineOptions options) {
    EngineOptions engineOptions;
    if (options.wallClock) engineOptions.wallClock = options.wallClock;
    else engineOptions.fixedDeltaTime = options.frameTime;
    engineOptions.seed = options.seed;
    if (options.dataPath.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/mindlab-engine-XXXXXX";
        // mkdtemp replaces the X's in place, so the path is kept only on success; a non-empty
        // ownDataPath marks a folder the destructor must delete.
        if (mkdtemp(pattern.data())) ownDataPath = pattern;
    }
    engineOptions.dataPath = options.dataPath.empty() ? ownDataPath : options.dataPath;
    engineOptions.headless = true;
    engine = std::make_unique<Engine>(engineOptions);
    logs = std::make_unique<LogCapture>();  // the engine's own: it hears this engine's lines alone
}

TestEngine::~TestEngine() {
    logs.reset();
    engine.reset();
    std::error_code error;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    if (!ownDataPath.empty()) std::filesystem::remove_all(ownDataPath, error);
}

Scene& TestEngine::TestScene() {
    SceneManager& scenes = engine->Scenes();
    if (Scene* scene = scenes.FindScene("Test")) return *scene;
    Scene& scene = scenes.CreateScene("Test");
    scenes.SetActiveScene(scene);
    return scene;
}

SceneObject& TestEngine::CreateObject(std::string name) { return TestScene().CreateRoot(std::move(name)); }

}  // namespace engine::testing

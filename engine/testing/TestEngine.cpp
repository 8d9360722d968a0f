#include "engine/testing/TestEngine.h"

namespace engine::testing {

TestEngine::TestEngine(TestEngineOptions options) : logs(std::make_unique<LogCapture>()) {
    EngineOptions engineOptions;
    engineOptions.fixedDeltaTime = options.frameTime;
    engineOptions.seed = options.seed;
    engineOptions.dataPath = options.dataPath;
    engineOptions.headless = true;
    engine = std::make_unique<Engine>(engineOptions);
}

TestEngine::~TestEngine() {
    engine.reset();
    logs.reset();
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

#include "framework/base/GameRestart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace framework {

void GameRestart::Request() {
    engine::Engine& current = engine::Engine::Current();
    engine::Scene* active = current.Scenes().ActiveScene();
    engine::Scene& scene = active ? *active : current.Scenes().PersistentScene();
    scene.CreateRoot(RESTART_OBJECT).AddComponent<GameRestart>();
}

void GameRestart::RebootGame() {
    engine::SceneManager& scenes = GetEngine().Scenes();
    scenes.MarkPersistent(Object());
    engine::Scene& reboot = scenes.CreateScene(REBOOT_SCENE);
    scenes.SetActiveScene(reboot);
    engine::Ref<GameRestart> self(this);
    for (std::size_t i = scenes.SceneCount(); i-- > 0;) {
        engine::Scene* scene = scenes.SceneAt(i);
        if (!scene || scene->Name() == REBOOT_SCENE) continue;
        std::shared_ptr<engine::SceneOperation> unload = scenes.UnloadSceneAsync(*scene);
        if (!unload) continue;
        ++scenesUnloading;
        unload->OnCompleted([self] {
            if (GameRestart* restart = self.Get()) restart->OnSceneUnloaded();
        });
    }
    // With nothing to unload (only the reboot scene was left), go straight on.
    if (scenesUnloading == 0) DestroyPersistentObjects();
}

void GameRestart::OnSceneUnloaded() {
    if (--scenesUnloading > 0) return;
    engine::Log::Info("All scenes have been unloaded");
    DestroyPersistentObjects();
}

void GameRestart::DestroyPersistentObjects() {
    engine::SceneManager& scenes = GetEngine().Scenes();
    engine::Scene& persistent = scenes.PersistentScene();
    for (engine::SceneObject* object : scenes.AllObjects(engine::Inactive::Include)) {
        if (object->GetScene() != &persistent) continue;
        if (object == &Object()) {
            engine::Log::Info("Not destroying " + object->Name());
        } else {
            engine::Log::Info("Destroying " + object->Name());
            engine::Destroy(object);
        }
    }
    LoadNextScene();
}

void GameRestart::LoadNextScene() {
    engine::SceneManager& scenes = GetEngine().Scenes();
    // A single load replaces every loaded scene, the reboot scene with them; asking to unload it
    // as well, while it is the only scene loaded, would only be refused.
    scenes.LoadScene(0);
    engine::Destroy(&Object());
}

}  // namespace framework

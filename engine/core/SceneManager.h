// Scenes of the build list and at run time: single and additive loads (synchronous ones complete
// in this frame's scene-load phase, asynchronous ones on a later frame), unloads with completion,
// created scenes, the active scene, and the persistent-objects scene that survives single loads.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Lifecycle;
class Clock;

enum class LoadMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

struct SceneBuildEntry {
    std::string name;
    SceneBuilder builder;
};

// A scene load or unload under way. Frame tasks can co_await it (through its IsDone query).
class SceneOperation {
public:
    bool IsDone() const { return done; }
    float Progress() const { return done ? 1.0f : 0.9f; }
    // Runs when the operation completes, on the frame-loop thread; at once if it already has.
    void OnCompleted(std::function<void()> callback);
    Scene* GetScene() const { return scene.Get(); }

private:
    friend class SceneManager;
    bool done = false;
    Ref<Scene> scene;
    std::vector<std::function<void()>> callbacks;
    void Complete();
};

class SceneManager {
public:
    static constexpr const char* PERSISTENT_SCENE_NAME = "PersistentObjects";

    SceneManager(Lifecycle& lifecycle, const Clock& clock);
    ~SceneManager();

    void SetBuildList(std::vector<SceneBuildEntry> entries);
    int BuildCount() const { return static_cast<int>(buildList.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when not in the build
    std::string BuildName(int index) const;

    // Returns false (and logs an error) for a scene that is not in the build; nothing changes then.
    bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // Unloading the last loaded scene is refused (null), as there would be nothing left to show.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    Scene& CreateScene(std::string name);
    Scene* ActiveScene() const { return active.Get(); }
    bool SetActiveScene(Scene& scene);
    std::size_t SceneCount() const { return scenes.size(); }
    Scene* SceneAt(std::size_t index) const;
    Scene* FindScene(std::string_view name) const;
    Scene& PersistentScene() { return *persistent; }

    // Moves the object's root to the persistent-objects scene.
    void MarkPersistent(SceneObject& object);

    // The loaded scenes in order, then the persistent-objects scene.
    std::vector<Scene*> AllScenes() const;
    // Every object of every scene (inactive ones and children too), depth first in order.
    std::vector<SceneObject*> AllObjects(Inactive inactive = Inactive::Include) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindComponents(Inactive inactive = Inactive::Exclude) const;
    template <class T>
    T* FindComponent(Inactive inactive = Inactive::Exclude) const;

    // Frame phase: completes the loads and unloads that are due.
    void CompleteDueOperations();
    // Tears every scene down (engine shutdown), running the destroy steps.
    void UnloadEverything();

    Event<Scene&, LoadMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Whether a load or unload waits to complete in a coming frame.
    bool HasPendingOperations() const { return !pending.empty(); }

private:
    struct Pending {
        enum class Kind { Load, Unload } kind;
        int buildIndex = -1;
        LoadMode mode = LoadMode::Single;
        Ref<Scene> target;
        std::int64_t dueFrame = 0;
        std::shared_ptr<SceneOperation> operation;
    };

    Lifecycle& lifecycle;
    const Clock& clock;
    std::vector<SceneBuildEntry> buildList;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Ref<Scene> active;
    std::vector<Pending> pending;

    bool CheckBuildIndex(int buildIndex) const;
    std::shared_ptr<SceneOperation> Queue(int buildIndex, LoadMode mode, std::int64_t dueFrame);
    void RunLoad(const Pending& load);
    void RunUnload(const Pending& unload);
    void DestroyScene(Scene& scene);
};

template <class T>
std::vector<T*> SceneManager::FindComponents(Inactive inactive) const {
    std::vector<T*> found;
    for (SceneObject* object : AllObjects(inactive))
        for (const auto& component : object->Components())
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T>
T* SceneManager::FindComponent(Inactive inactive) const {
    auto found = FindComponents<T>(inactive);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine

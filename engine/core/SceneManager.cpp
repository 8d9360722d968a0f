/*
 * Queues scene loads and unloads and carries them out when CompleteDueOperations is called, in the
 * order they were asked for. A request is checked first, then stored with a due frame and a shared
 * SceneOperation through which the caller can follow it. Loading runs the build entry's builder on
 * a new scene, and unloading destroys the scene's objects through Lifecycle. The persistent scene
 * is held apart from the loaded ones, so single loads, counts and lookups by name pass it by.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void SceneOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done) {
        callback();
        return;
    }
    callbacks.push_back(std::move(callback));
}

void SceneOperation::Complete() {
    // Set before the callbacks run, so that one which calls OnCompleted again has its new callback
    // run at once instead of being added to a list nobody will run.
    done = true;
    std::vector<std::function<void()>> toRun;
    toRun.swap(callbacks);
    for (auto& callback : toRun) callback();
}

SceneManager::SceneManager(Lifecycle& lifecycle, const Clock& clock)
    : lifecycle(lifecycle), clock(clock), persistent(std::make_unique<Scene>(PERSISTENT_SCENE_NAME, -1)) {}

// The teardown goes through Lifecycle, which is held by reference and so has to outlive this
// manager.
SceneManager::~SceneManager() { UnloadEverything(); }

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> entries) { buildList = std::move(entries); }

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::BuildName(int index) const {
    return index >= 0 && index < BuildCount() ? buildList[static_cast<std::size_t>(index)].name : std::string{};
}

bool SceneManager::CheckBuildIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < BuildCount()) return true;
    Log::Error(fmt::format("Scene with build index {} cannot be loaded: the build has {} scenes.", buildIndex,
                           BuildCount()));
    return false;
}

// The caller must have checked buildIndex, because RunLoad uses it to index the build list
// directly.
std::shared_ptr<SceneOperation> SceneManager::Queue(int buildIndex, LoadMode mode, std::int64_t dueFrame) {
    auto operation = std::make_shared<SceneOperation>();
    pending.push_back({Pending::Kind::Load, buildIndex, mode, {}, dueFrame, operation});
    return operation;
}

bool SceneManager::LoadScene(int buildIndex, LoadMode mode) {
    if (!CheckBuildIndex(buildIndex)) return false;
    // Due in the current frame, so the next call to CompleteDueOperations runs it; the old scenes
    // stay in place until then.
    Queue(buildIndex, mode, clock.FrameCount());
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not in the build list.", name));
        return false;
    }
    return LoadScene(index, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
    if (!CheckBuildIndex(buildIndex)) return nullptr;
    // A load asked for in frame 10 is due in frame 11, even if this frame's operations have yet to
    // run.
    return Queue(buildIndex, mode, clock.FrameCount() + 1);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not in the build list.", name));
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    bool isLoaded = std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!isLoaded) {
        Log::Error(fmt::format("Cannot unload scene '{}': it is not loaded.", scene.Name()));
        return nullptr;
    }
    // Unloads already queued count as gone, so that several requests in one frame cannot together
    // empty the list. With three scenes and one unload waiting, 3 <= 2 fails and the request is
    // accepted; with two waiting, 3 <= 3 refuses it.
    std::size_t alsoUnloading = static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(), [](const Pending& p) {
        return p.kind == Pending::Kind::Unload;
    }));
    if (scenes.size() <= 1 + alsoUnloading) {
        Log::Error("Unloading the last loaded scene is not supported: load or create another scene first.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    // The target is a Ref because a single load earlier in the queue may destroy the scene first.
    // RunUnload then finds it empty and does nothing, and the operation still completes.
    pending.push_back({Pending::Kind::Unload, -1, LoadMode::Additive, Ref<Scene>(&scene), clock.FrameCount() + 1,
                       operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = FindScene(name);
    if (!scene) {
        Log::Error(fmt::format("Cannot unload scene '{}': it is not loaded.", name));
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

// The scene exists as soon as this returns, without the queue, a builder or a sceneLoaded event.
// It becomes active only when no other scene is.
Scene& SceneManager::CreateScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(std::move(name), -1));
    if (!active) active = scenes.back().get();
    return *scenes.back();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    bool isLoaded = std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!isLoaded) return false;
    active = &scene;
    return true;
}

Scene* SceneManager::SceneAt(std::size_t index) const { return index < scenes.size() ? scenes[index].get() : nullptr; }

Scene* SceneManager::FindScene(std::string_view name) const {
    for (const auto& scene : scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

void SceneManager::MarkPersistent(SceneObject& object) {
    SceneObject& root = object.Root();
    Scene* home = root.GetScene();
    if (home == persistent.get() || !home) return;
    // The whole tree moves, even when the given object is deep inside it, since scenes own roots
    // only.
    persistent->AdoptRoot(home->DetachRoot(root));
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    for (const auto& scene : scenes) all.push_back(scene.get());
    all.push_back(persistent.get());
    return all;
}

namespace {
void Walk(SceneObject& object, Inactive inactive, std::vector<SceneObject*>& into) {
    // Skipping an inactive object skips its subtree too. As the walk starts at the roots, checking
    // ActiveSelf at each step amounts to checking ActiveInHierarchy.
    if (inactive == Inactive::Exclude && !object.ActiveSelf()) return;
    into.push_back(&object);
    for (SceneObject* child : object.Children()) Walk(*child, inactive, into);
}
}  // namespace

std::vector<SceneObject*> SceneManager::AllObjects(Inactive inactive) const {
    std::vector<SceneObject*> all;
    for (Scene* scene : AllScenes())
        for (SceneObject* root : scene->Roots()) Walk(*root, inactive, all);
    return all;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    for (SceneObject* object : AllObjects(Inactive::Exclude))
        if (object->Tag() == tag) return object;
    return nullptr;
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : AllObjects(Inactive::Exclude))
        if (object->Tag() == tag) found.push_back(object);
    return found;
}

void SceneManager::DestroyScene(Scene& scene) {
    scene.loaded = false;
    // Roots() returns a separate list of pointers, so the loop does not depend on the scene's own
    // list while objects are being destroyed.
    for (SceneObject* root : scene.Roots()) lifecycle.DestroyNow(*root);
    // Raised after the objects are gone but before the Scene is freed, so listeners can still read
    // its name and build index.
    sceneUnloaded.Raise(scene);
    std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
    // Freeing the active scene empties the Ref, and the first remaining scene takes over. With
    // none left, there is no active scene until one is loaded or created.
    if (!active && !scenes.empty()) active = scenes.front().get();
}

void SceneManager::RunLoad(const Pending& load) {
    if (load.mode == LoadMode::Single) {
        while (!scenes.empty()) DestroyScene(*scenes.back());
    }
    const SceneBuildEntry& entry = buildList[static_cast<std::size_t>(load.buildIndex)];
    scenes.push_back(std::make_unique<Scene>(entry.name, load.buildIndex));
    Scene& scene = *scenes.back();
    // An additive load leaves the active scene alone unless there is none.
    if (load.mode == LoadMode::Single || !active) active = &scene;
    lifecycle.BeginConstruction();
    // An entry without a builder gives an empty scene.
    if (entry.builder) entry.builder(scene);
    lifecycle.EndConstruction();
    // Set before the event and before Complete, so both listeners and completion callbacks can get
    // the scene from the operation.
    load.operation->scene = &scene;
    sceneLoaded.Raise(scene, load.mode);
}

void SceneManager::RunUnload(const Pending& unload) {
    if (Scene* scene = unload.target.Get()) DestroyScene(*scene);
}

void SceneManager::CompleteDueOperations() {
    // Operations complete in the order they were asked for; one asked for by a completion callback
    // waits for its own due frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending) (p.dueFrame <= clock.FrameCount() ? due : later).push_back(std::move(p));
    // The due entries are taken out before any of them runs, so builders and callbacks can queue
    // more without disturbing the loop. A LoadScene made from a callback waits for the next call,
    // although its due frame has already been reached.
    pending = std::move(later);
    for (const Pending& p : due) {
        if (p.kind == Pending::Kind::Load) RunLoad(p);
        else RunUnload(p);
        p.operation->Complete();
    }
}

void SceneManager::UnloadEverything() {
    // Dropped requests never complete: their operations stay not done and their callbacks do not
    // run.
    pending.clear();
    while (!scenes.empty()) DestroyScene(*scenes.back());
    // The persistent scene loses its objects but stays in place itself, so PersistentScene()
    // remains valid.
    for (SceneObject* root : persistent->Roots()) lifecycle.DestroyNow(*root);
}

}  // namespace engine

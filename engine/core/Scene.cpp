/*
 * Holds a scene's root objects in order and passes their ownership in and out. DetachRoot hands a
 * root to the caller, AdoptRoot appends one and takes it over, and MoveRoot reorders by detaching
 * and inserting again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    while (!roots.empty()) roots.pop_back();
}

SceneObject& Scene::CreateRoot(std::string rootName) {
    roots.push_back(std::make_unique<SceneObject>(std::move(rootName), this));
    return *roots.back();
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> list;
    list.reserve(roots.size());
    for (const auto& root : roots) list.push_back(root.get());
    return list;
}

SceneObject* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& root : roots)
        if (root->Name() == rootName) return root.get();
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    owned->scene = nullptr;
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->parent = nullptr;
    root->scene = this;
    roots.push_back(std::move(root));
}

std::size_t Scene::RootIndex(const SceneObject& root) const {
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == &root) return i;
    // An object that is not a root here also gives 0, the same as the first root.
    return 0;
}

void Scene::MoveRoot(SceneObject& root, std::size_t index) {
    std::unique_ptr<SceneObject> owned = DetachRoot(root);
    if (!owned) return;
    owned->scene = this;
    // The index counts the list without the moved root: in A, B, C, moving A to 2 gives B, C, A.
    index = std::min(index, roots.size());
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

}  // namespace engine

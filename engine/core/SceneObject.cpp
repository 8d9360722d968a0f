/*
 * Keeps a tree of named objects in which each parent owns its children and a scene owns the roots.
 * Only a root holds a scene pointer; the objects below it find their scene by climbing. Moving an
 * object takes its ownership out of one list and puts it into another, and a change of its
 * effective active state is passed to the engine's lifecycles, which also register components and
 * receive destroy requests.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name(std::move(name)), scene(scene) {}

// Children and components go first, in reverse order of creation, so that nothing outlives what it
// was built on.
SceneObject::~SceneObject() {
    while (!children.empty()) children.pop_back();
    while (!components.empty()) components.pop_back();
}

std::string SceneObject::Path() const {
    if (!parent) return name;
    return parent->Path() + "/" + name;
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* at = this; at; at = at->parent)
        if (!at->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Engine::Current().Lifecycles().Refresh(*this);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* at = this;
    while (at->parent) at = at->parent;
    return at->scene;
}

SceneObject& SceneObject::Root() {
    SceneObject* at = this;
    while (at->parent) at = at->parent;
    return *at;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

// Looks at direct children only; among equal names the first in order wins.
SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : children)
        if (child->name == childName) return child.get();
    return nullptr;
}

// The path starts below this object: from "A", its grandchild is "B/C", not "A/B/C" as Path gives
// for a root "A". The first pass finds "B" and leaves "C", the second finds "C" and leaves
// nothing. An empty path returns this object, and a missing step ends the walk with null.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

// The list is a copy, so a caller can move or reorder children while walking it.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> list;
    list.reserve(children.size());
    for (const auto& child : children) list.push_back(child.get());
    return list;
}

SceneObject& SceneObject::AddChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(std::move(childName), nullptr);
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

// The caller becomes the owner, and dropping the result destroys this object. A root without a
// scene has no owner to take it from and gives null.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // Ownership must leave the list before the erase, which would otherwise destroy this
        // object.
        std::unique_ptr<SceneObject> self = std::move(*it);
        siblings.erase(it);
        parent = nullptr;
        return self;
    }
    return scene ? scene->DetachRoot(*this) : nullptr;
}

void SceneObject::SetParent(SceneObject* newParent) {
    // Returning here also keeps the object's place among its siblings, where a real move puts it
    // last.
    if (newParent == parent && (newParent || scene)) return;
    // Such a move would make the object own its own owner, a loop cut off from every scene.
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error(fmt::format("Cannot move \"{}\" under its own descendant \"{}\".", name, newParent->name));
        return;
    }
    // Both values are found by climbing through the parent, so they are read before Detach clears
    // it.
    Scene* home = GetScene();
    bool wasActive = ActiveInHierarchy();
    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return;
    if (newParent) {
        scene = nullptr;
        parent = newParent;
        newParent->children.push_back(std::move(self));
    } else if (home) {
        home->AdoptRoot(std::move(self));
    }
    // The object's own flag is unchanged, but moving from an inactive parent to an active one can
    // still switch it on.
    if (wasActive != ActiveInHierarchy()) Engine::Current().Lifecycles().Refresh(*this);
}

std::size_t SceneObject::SiblingIndex() const {
    if (parent) {
        const auto& siblings = parent->children;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this) return i;
    } else if (scene) {
        return scene->RootIndex(*this);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parent) {
        if (scene) scene->MoveRoot(*this, index);
        return;
    }
    auto& siblings = parent->children;
    std::size_t from = SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index applies to the list without this object: moving A to 2 in A, B, C, D leaves B, C,
    // D and gives B, C, A, D. A larger index means the end, which SetAsLastSibling relies on for
    // children.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* at = parent; at; at = at->parent)
        if (at == &other) return true;
    return false;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    component->object = this;
    component->engine = &Engine::Current();
    // Taken before the move, which leaves the pointer empty.
    Component& added = *component;
    components.push_back(std::move(component));
    added.engine->Lifecycles().Register(added);
}

// Destroys the component at once, without the request that Destroy makes to the lifecycles.
void SceneObject::RemoveComponent(Component& component) {
    std::erase_if(components, [&](const auto& owned) { return owned.get() == &component; });
}

void Destroy(SceneObject* object) {
    if (object) Engine::Current().Lifecycles().RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Engine::Current().Lifecycles().RequestDestroy(*component);
}

}  // namespace engine

// A node of a scene: a name, a tag, an active flag, a rectangle, components and ordered children.
// A root object belongs to its scene; a child is owned by its parent and keeps a plain pointer to
// it. Everything else holds a Ref, which empties when the object is freed at the end of the frame
// in which it was destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

enum class Inactive { Exclude, Include };

class SceneObject : public Tracked {
public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    // Slash-joined names from the root, e.g. "Canvas/classPanel/submitButton".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroyRequested; }

    Scene* GetScene() const;
    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const;
    SceneObject* FindChild(std::string_view childName) const;
    // Finds a descendant by a slash-joined path of names ("content/title").
    SceneObject* FindPath(std::string_view path) const;
    std::vector<SceneObject*> Children() const;

    SceneObject& AddChild(std::string childName);
    // Moves this object under newParent (which may be in another scene), or to the top level of its
    // current scene with nullptr. Keeps the local layout values, not the world position.
    void SetParent(SceneObject* newParent);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const SceneObject& other) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    RectTransform& Transform() { return transform; }
    const RectTransform& Transform() const { return transform; }

private:
    friend class Scene;
    friend class Lifecycle;

    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool destroyRequested = false;
    Scene* scene = nullptr;  // set on roots; children take their root's
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform transform{*this};

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> Detach();
    void RemoveComponent(Component& component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, Inactive inactive, bool firstOnly) const;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsBeingDestroyed()) return match;
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& found, Inactive inactive, bool firstOnly) const {
    if (inactive == Inactive::Exclude && !ActiveInHierarchy()) return;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsBeingDestroyed()) {
            found.push_back(match);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children) {
        child->CollectInChildren(found, inactive, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(Inactive inactive) const {
    std::vector<T*> found;
    CollectInChildren(found, inactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(Inactive inactive) const {
    std::vector<T*> found;
    CollectInChildren(found, inactive, false);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* at = this; at; at = at->parent)
        if (T* match = at->GetComponent<T>()) return match;
    return nullptr;
}

// Destruction takes effect at the end of the current frame; children go with their parent.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine

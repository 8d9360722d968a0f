// A loaded scene: its name, build index (-1 for a scene created at run time) and its root objects
// in order.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene : public Tracked {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    ~Scene() override;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }

    SceneObject& CreateRoot(std::string rootName);
    std::vector<SceneObject*> Roots() const;
    std::size_t RootCount() const { return roots.size(); }
    SceneObject* FindRoot(std::string_view rootName) const;

private:
    friend class SceneObject;
    friend class SceneManager;

    std::string name;
    int buildIndex;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> roots;

    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
    void AdoptRoot(std::unique_ptr<SceneObject> root);
    std::size_t RootIndex(const SceneObject& root) const;
    void MoveRoot(SceneObject& root, std::size_t index);
};

}  // namespace engine

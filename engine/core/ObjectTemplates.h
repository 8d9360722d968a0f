// Named object templates, the app's built-in resources: a function that builds an object's
// components and children. Instantiating one builds it as a whole before its components are created.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class SceneManager;
class Lifecycle;

using ObjectTemplate = std::function<void(SceneObject& root)>;

class ObjectTemplates {
public:
    ObjectTemplates(SceneManager& scenes, Lifecycle& lifecycle) : scenes(scenes), lifecycle(lifecycle) {}

    void Register(std::string name, ObjectTemplate build);
    bool Contains(std::string_view name) const;
    void Clear() { templates.clear(); }

    // Builds the template under parent, or at the top level of the active scene; the object is
    // named after the template. Logs an error and returns null for an unknown name.
    SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);

private:
    SceneManager& scenes;
    Lifecycle& lifecycle;
    std::map<std::string, ObjectTemplate, std::less<>> templates;
};

}  // namespace engine

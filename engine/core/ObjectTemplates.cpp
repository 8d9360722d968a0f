/*
 * Keeps builder functions by name and runs one on a new object inside a construction scope, so
 * that its components are created together.
 */
#include "engine/core/ObjectTemplates.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Registering a name again replaces its template.
void ObjectTemplates::Register(std::string name, ObjectTemplate build) { templates[std::move(name)] = std::move(build); }

bool ObjectTemplates::Contains(std::string_view name) const { return templates.find(name) != templates.end(); }

SceneObject* ObjectTemplates::Instantiate(std::string_view name, SceneObject* parent) {
    auto it = templates.find(name);
    if (it == templates.end()) {
        Log::Error(fmt::format("There is no object template named \"{}\".", name));
        return nullptr;
    }
    SceneObject* object = nullptr;
    if (parent) {
        object = &parent->AddChild(std::string(name));
    } else {
        Scene* scene = scenes.ActiveScene();
        if (!scene) scene = &scenes.CreateScene("Untitled");
        object = &scene->CreateRoot(std::string(name));
    }
    // Inside an outer scope, the matching end only lowers the depth, and the returned object's
    // components are still waiting to be created.
    lifecycle.BeginConstruction();
    it->second(*object);
    lifecycle.EndConstruction();
    return object;
}

}  // namespace engine

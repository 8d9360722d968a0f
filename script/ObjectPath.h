// Finds scene objects by a script path: names joined by "/" from a root object of any loaded
// scene (the persistent-objects scene included); "//NAME" at the start matches anywhere, and "//"
// inside a path means anywhere below ("//classPanel//submitButton"). Inactive objects count.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

namespace script {

struct PathLookup {
    engine::SceneObject* object = nullptr;  // set when exactly one object matches
    std::string error;                      // why not: no match, or the full paths of every match
};

std::vector<engine::SceneObject*> FindAllByPath(const engine::SceneManager& scenes, const std::string& path);
PathLookup FindByPath(const engine::SceneManager& scenes, const std::string& path);

}  // namespace script

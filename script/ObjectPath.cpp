/*
 * Resolves a path one name at a time: SplitPath cuts it into segments, and FindAllByPath carries a
 * set of matching objects from each segment to the next, starting at the scene roots. FindByPath
 * then demands a single match and turns none or several into an error text. The returned pointers
 * are borrowed from the scenes.
 */
#include "script/ObjectPath.h"

#include "engine/core/SceneManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace script {

namespace {
struct Segment {
    std::string name;
    bool anywhereBelow = false;
};

// Empty names are dropped, so "a/b", "/a/b" and "a/b/" all give a, b with anywhereBelow false,
// while "a//b" sets it on b. An empty path gives no segments and so matches nothing.
std::vector<Segment> SplitPath(const std::string& path) {
    std::vector<Segment> segments;
    std::size_t i = 0;
    while (i < path.size()) {
        bool anywhere = false;
        if (path.compare(i, 2, "//") == 0) {
            anywhere = true;
            i += 2;
        } else if (path[i] == '/') {
            ++i;
        }
        std::size_t end = path.find('/', i);
        if (end == std::string::npos) end = path.size();
        if (end > i) segments.push_back({path.substr(i, end - i), anywhere});
        i = end;
    }
    return segments;
}

// Leaves out the starting object itself, which is why the root is tested separately below. The
// search goes on beneath a match, so nested objects of the same name are all found.
void CollectDescendants(engine::SceneObject& object, const std::string& name, std::vector<engine::SceneObject*>& out) {
    for (engine::SceneObject* child : object.Children()) {
        if (child->Name() == name) out.push_back(child);
        CollectDescendants(*child, name, out);
    }
}
}  // namespace

std::vector<engine::SceneObject*> FindAllByPath(const engine::SceneManager& scenes, const std::string& path) {
    std::vector<Segment> segments = SplitPath(path);
    std::vector<engine::SceneObject*> current;
    bool first = true;
    for (const Segment& segment : segments) {
        std::vector<engine::SceneObject*> next;
        if (first) {
            for (engine::Scene* scene : scenes.AllScenes()) {
                for (engine::SceneObject* root : scene->Roots()) {
                    if (root->Name() == segment.name) next.push_back(root);
                    if (segment.anywhereBelow) CollectDescendants(*root, segment.name, next);
                }
            }
        } else {
            for (engine::SceneObject* at : current) {
                if (segment.anywhereBelow) {
                    CollectDescendants(*at, segment.name, next);
                } else {
                    for (engine::SceneObject* child : at->Children())
                        if (child->Name() == segment.name) next.push_back(child);
                }
            }
        }
        // Nested matches can reach one object twice: for "//A//B" with an A inside another A, a B
        // under the inner one is collected from both. Sorting by address puts the copies side by
        // side for unique; otherwise FindByPath would call a single object ambiguous.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        current = std::move(next);
        first = false;
    }
    return current;
}

PathLookup FindByPath(const engine::SceneManager& scenes, const std::string& path) {
    PathLookup lookup;
    std::vector<engine::SceneObject*> found = FindAllByPath(scenes, path);
    if (found.empty()) {
        lookup.error = fmt::format("no object matches {}", path);
    } else if (found.size() > 1) {
        std::vector<std::string> paths;
        for (engine::SceneObject* object : found) paths.push_back(object->Path());
        // The matches arrive in address order, which can vary between runs; sorting the paths
        // keeps the message steady.
        std::sort(paths.begin(), paths.end());
        lookup.error = fmt::format("{} objects match {}: {}", found.size(), path, fmt::join(paths, ", "));
    } else {
        lookup.object = found.front();
    }
    return lookup;
}

}  // namespace script

// Draws every enabled root canvas, lowest sorting order first; within a canvas, depth first in
// child order, each object's effects behind, then its graphics, then its effects over, then its
// children. Inactive objects and disabled components draw nothing.
#pragma once

namespace engine {

class Canvas;
class Renderer;
class SceneObject;

class CanvasDrawer {
public:
    static void DrawAll(Renderer& renderer);
    static void DrawCanvas(Canvas& canvas, Renderer& renderer);

private:
    static void DrawObject(SceneObject& object, Renderer& renderer);
};

}  // namespace engine

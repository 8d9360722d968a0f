// An effect drawn with an object's graphic: behind it (a drop shadow) or over it (an inset).
#pragma once

#include "engine/render/Affine2.h"

namespace engine {

class Renderer;

class UiEffect {
public:
    virtual ~UiEffect() = default;
    virtual void DrawBehind(Renderer&, const Affine2&) {}
    virtual void DrawOver(Renderer&, const Affine2&) {}
};

}  // namespace engine

// The rendering configuration the renderer draws with: which costly effects are on and the
// resolution of textures. Each quality level comes with one; Low's is the cheaper.
#pragma once

namespace engine {

struct RenderSettings {
    bool blur = true;                 // translucent blur behind panels (a full-screen pass per panel)
    bool softShadows = true;          // drop shadows with soft, blurred edges; hard-edged when off
    bool polygonAntialiasing = true;  // smoothed edges of shapes and rotated pictures
    float textureScale = 1;           // 0.5: textures are held at half their resolution

    bool operator==(const RenderSettings&) const = default;
};

}  // namespace engine

// What the renderer may spend time on. The quality levels choose one of these; Low turns every
// costly effect into its cheap form (a plain translucent fill for blur, a hard offset shadow).
#pragma once

namespace engine {

struct RenderSettings {
    bool blur = true;                  // blurred backdrops read back and blur what is behind them
    bool softShadows = true;           // shadows fade out over their size instead of a hard edge
    bool polygonAntiAliasing = true;   // a one-pixel feathered rim around filled shapes

    static RenderSettings High() { return {}; }
    static RenderSettings Low() { return {false, false, false}; }
};

}  // namespace engine

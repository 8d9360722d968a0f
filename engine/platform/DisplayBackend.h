// The SDL side of a display: a window with its renderer, or an offscreen surface with a software
// renderer. All SDL calls of the platform layer live in the backends.
#pragma once

#include "engine/core/Vec2.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Engine;
class InputState;
struct DisplayOptions;

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual SDL_Renderer* NativeRenderer() = 0;
    virtual Vec2 OutputSize() = 0;
    // True when the native renderer was replaced (its textures are gone).
    virtual bool RendererChanged() = 0;
    virtual void PumpEvents(Engine& engine, InputState& input) = 0;
    // Blocks until an event is waiting or the timeout (seconds; none: no limit) passes, leaving
    // the event queued; true when one is waiting. Offscreen there are no events: it waits out the
    // timeout, or returns at once without one.
    virtual bool WaitForInput(std::optional<double> timeoutSeconds) = 0;
    virtual void Present() = 0;
    // True once after the window system lost or resized what was shown (it must be drawn again).
    virtual bool TakeExposed() { return false; }
    virtual bool Resize(int width, int height) = 0;
    // A copy of what is on screen (the caller frees it); null on failure.
    virtual SDL_Surface* Capture() = 0;

    static std::unique_ptr<DisplayBackend> CreateHeadless(const DisplayOptions& options);
    static std::unique_ptr<DisplayBackend> CreateWindow(const DisplayOptions& options);
};

}  // namespace engine

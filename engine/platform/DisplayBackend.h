// The platform side of a display: where the pictures go (a window, an offscreen surface, a page's
// canvas), the renderer that draws into it, and the input it reads. Each platform has its own.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/PixelImage.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

class Engine;
class InputState;
class Renderer;

// The text field that has the keyboard focus: its area on screen (pixels, y up) and what it holds.
struct TextEntry {
    Rect area;
    std::string text;
    bool allSelected = false;  // the next character typed replaces the whole text
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // A renderer that draws into this display; made again after RendererChanged().
    virtual std::unique_ptr<Renderer> MakeRenderer() = 0;
    virtual Vec2 OutputSize() = 0;
    // True when what the renderer drew into was replaced (a renderer made before is unusable).
    virtual bool RendererChanged() = 0;
    virtual void PumpEvents(Engine& engine, InputState& input) = 0;
    // For a display whose program runs the frame loop itself (a browser's page drives its frames):
    // blocks until an event is waiting or the timeout (seconds; none: no limit) passes, leaving
    // the event queued, and says whether one is waiting; and blocks for a while whatever arrives.
    virtual bool WaitForInput(std::optional<double> /*timeoutSeconds*/) { return false; }
    virtual void Sleep(double /*seconds*/) {}
    virtual void Present() = 0;
    // Shows only these areas of what was drawn (whole pixels, y up; none: everything).
    virtual void PresentAreas(std::span<const Rect> /*areas*/) { Present(); }
    // Whether what was drawn stays between frames, so that a frame may draw only what changed.
    virtual bool KeepsPicture() const { return true; }
    // True once after the window system lost or resized what was shown (it must be drawn again).
    virtual bool TakeExposed() { return false; }
    virtual bool Resize(int width, int height) = 0;
    // A copy of what is on screen; false with the reason when it cannot be read.
    virtual bool Capture(PixelImage& image, std::string& error) = 0;
    // Whether the device has a keyboard, so that key caps are worth showing.
    virtual bool HasKeyboard() const = 0;
    // A text field took the keyboard focus (entry), or no text field has it any more (null). A
    // device without a keyboard raises its on-screen keyboard for the field; a desktop needs nothing.
    virtual void TextEntryChanged(const TextEntry* /*entry*/) {}
};

}  // namespace engine

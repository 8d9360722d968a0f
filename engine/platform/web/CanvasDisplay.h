// The page's canvas as the engine's display: its size follows the browser window and the device
// pixel ratio (the page keeps the canvas's pixel size), pointer, touch and keyboard events come
// from the page's queue (a touch is a pointer; typed text arrives as text), and drawing goes
// through the CanvasRenderer. What is drawn is on screen at once; there is nothing to present.
#pragma once

#include "engine/platform/DisplayBackend.h"

namespace engine {

class CanvasDisplay final : public DisplayBackend {
public:
    std::unique_ptr<Renderer> MakeRenderer() override;
    Vec2 OutputSize() override;
    bool RendererChanged() override { return false; }
    void PumpEvents(Engine& engine, InputState& input) override;
    void Present() override {}
    // The page's canvas keeps its pixels, but the browser smooths a shape's edges a little
    // differently under a clip (by a few levels of a channel, at the edges of curves and of the
    // clip), so a frame drawn in part would not be exactly the frame drawn whole: the page draws
    // every changed frame whole.
    bool KeepsPicture() const override { return false; }
    bool TakeExposed() override;
    // The canvas follows the browser window; a size asked for is not the page's to change.
    bool Resize(int width, int height) override;
    bool Capture(PixelImage& image, std::string& error) override;
    bool HasKeyboard() const override;
    // Whether the page has queued an event (or a new canvas size) for the next frame. A page
    // cannot block: it drives the frames, and the timeout is not waited for.
    bool WaitForInput(std::optional<double> timeoutSeconds) override;
    // The page raises the on-screen keyboard of a touch device over the field.
    void TextEntryChanged(const TextEntry* entry) override;

private:
    Vec2 lastSize{0, 0};
};

}  // namespace engine

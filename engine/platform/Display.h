// Where the app is shown, on the engine's platform: on the desktop a resizable SDL2 window (high-DPI
// aware, drawn by SDL's software renderer into the window's surface) or, headless, an offscreen
// surface drawn by the same renderer with no display and no audio device; in the browser the
// page's canvas. All run the same drawing code.
// Creating a display installs the engine's input and draw hooks:
//   input  the platform's events and queued injections become this frame's input state; canvases are
//          laid out for the screen size; pointer and keyboard events go to the widgets
//   draw   when the picture changed, the areas that changed are drawn and presented (the whole
//          screen when the window was exposed or resized, on a new surface, or when a display
//          does not keep what was drawn); an unchanged frame is neither drawn nor presented. A
//          changed picture asks for one more frame, so that what reacts to the change is drawn
//          too before the loop sleeps
// The display is also the frame loop's waiter: between frames it waits on the window's events.
// Screen positions are pixels with y up (origin lower-left), in both modes.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/FrameWaiter.h"
#include "engine/core/Vec2.h"
#include "engine/input/InputRouter.h"
#include "engine/input/InputState.h"
#include "engine/quality/RenderSettings.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/ChangedAreas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Renderer;

// A copy of the screen's pixels, for checks in tests (y up, like every screen position).
struct ScreenPixels : PixelImage {
    Color At(int x, int y) const;
    // Whether some pixel of the rectangle is within tolerance of the colour.
    bool Contains(const Rect& area, const Color& color, float tolerance = 0.08f) const;
};

// Browser: the page's canvas, which follows the browser window (the size given is ignored).
enum class DisplayMode { Window, Headless, Browser };

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Headless;
    int width = 1280;
    int height = 720;
    std::string title = "mindlab";
    bool vsync = true;  // for a window drawn by the graphics card (the software renderer's fallback)
    Color background = Color::FromRgba8(236, 239, 243);
    // Off: every changed frame is drawn whole (to compare the two ways).
    bool partialFrames = true;
    // Draws every partial frame of the frame loop whole a second time and compares the pixels,
    // logging (and counting) each frame that differs; with a folder, both pictures are saved
    // there. A check for tests: it doubles the cost of drawing.
    bool checkPartialFrames = false;
    std::string partialCheckFolder = {};
};

class DisplayBackend;
class PartialFrameCheck;

class Display : public FrameWaiter {
public:
    // Null (with the reason logged) when the platform cannot give this kind of display.
    static std::unique_ptr<Display> Create(Engine& engine, const DisplayOptions& options = {});
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    DisplayMode Mode() const { return options.mode; }
    // The drawable size in pixels (a high-DPI window has more pixels than points).
    Vec2 ScreenSize() const;
    // Headless: a new surface of this size. Window: asks the window to take this size. The
    // canvases are laid out again, and raise their size-changed events, in the next frame.
    bool Resize(int width, int height);

    // Saves exactly what is on screen as PNG; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The colour of one pixel of what is on screen (y up), for checks in tests.
    Color PixelAt(int x, int y);
    ScreenPixels ReadScreen();

    // Input for scripts and tests: queue pointer, key and text events for the next frame.
    InputState& Input() { return input; }
    InputRouter& Router() { return router; }
    Renderer& GetRenderer();
    // The renderer draws each frame with the engine's active quality configuration
    // (QualitySettings::Current().ActiveRenderSettings()).
    void SetBackground(Color color) { options.background = color; }
    // Frames of the frame loop that were drawn and presented, and those left out as unchanged.
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    std::uint64_t FramesSkipped() const { return framesSkipped; }
    // Frames drawn in part, and the pixels drawn in all frames (whole ones count the screen).
    std::uint64_t FramesDrawnInPart() const { return framesInPart; }
    std::uint64_t PixelsDrawn() const { return pixelsDrawn; }
    // Partial frames whose pixels differed from a whole frame (with checkPartialFrames).
    std::uint64_t PartialFrameMismatches() const;

    // Draws and presents the whole current picture now, changed or not (outside the frame loop).
    void DrawNow();

    bool WaitForInput(std::optional<double> timeoutSeconds) override;
    void Sleep(double seconds) override;

private:
    Display(Engine& engine, DisplayOptions options, std::unique_ptr<DisplayBackend> backend);

    Engine& engine;
    DisplayOptions options;
    std::unique_ptr<DisplayBackend> backend;
    std::unique_ptr<Renderer> renderer;
    InputState input;
    InputRouter router;
    std::uint64_t framesDrawn = 0;
    std::uint64_t framesSkipped = 0;
    std::uint64_t framesInPart = 0;
    std::uint64_t pixelsDrawn = 0;
    std::optional<std::uint64_t> shownSignature;  // of what is on screen; empty: nothing yet
    ChangedAreas shownAreas;                      // what each object on screen covers
    std::uint64_t shownLook = 0;                  // the screen's size, background and settings
    std::uint64_t shownLookNext = 0;
    std::unique_ptr<PartialFrameCheck> check;
    Ref<Component> textEntryField;                // the text field last told to the backend

    void InputPhase();
    // Tells the backend when a text field takes or loses the keyboard focus.
    void FollowTextEntry();
    void DrawPhase();
    // Plans the current picture and says whether it differs from what is on screen.
    bool PictureChanged(DrawPlan& plan);
    // Draws the whole picture, or only what changed when the display keeps what it shows;
    // returns the areas drawn (none: the whole screen).
    std::vector<Rect> DrawChanges(DrawPlan& plan);
    void DrawWhole(DrawPlan& plan);
    void Remember(DrawPlan& plan);
    // Whether a frame may draw only what changed (the display keeps what it shows).
    bool DrawsInPart() const;
    void DrawCurrent();
    void EnsureRenderer();
};

}  // namespace engine

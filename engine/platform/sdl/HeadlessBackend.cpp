// Headless drawing: SDL's software renderer on an offscreen ARGB surface. It needs no video
// driver and opens no audio device, so it runs on machines without a display.
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/sdl/SdlDisplays.h"
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

namespace {
// Owns the surface and the software renderer that draws into it. Both are replaced together by
// Open, so anything that kept the old renderer pointer must fetch a new one, which RendererChanged
// signals.
class HeadlessBackend : public DisplayBackend {
public:
    ~HeadlessBackend() override { Release(); }

    // The old surface is freed before the new one is made, so a failure leaves no usable display.
    // Resize handles that by opening the old size again.
    bool Open(int width, int height) {
        Release();
        // Uses the same 32-bit ARGB layout that ReadSdlPixels asks for.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            Log::Error(fmt::format("Display: cannot make a {}x{} offscreen surface: {}", width, height, SDL_GetError()));
            return false;
        }
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            Log::Error(fmt::format("Display: the software renderer would not start: {}", SDL_GetError()));
            return false;
        }
        changed = true;
        return true;
    }

    // The renderer is lent, not given away: it is destroyed by the next Open or by this backend's
    // destructor.
    std::unique_ptr<Renderer> MakeRenderer() override { return std::make_unique<SdlRenderer>(renderer, OutputSize()); }
    Vec2 OutputSize() override {
        return surface ? Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)} : Vec2{0, 0};
    }
    // Answers true once after a successful Open, the first one included, and then false until the
    // next.
    bool RendererChanged() override { return std::exchange(changed, false); }
    void PumpEvents(Engine&, InputState&) override {}
    // Offscreen there are no events: a wait runs out its timeout, or returns at once without one.
    bool WaitForInput(std::optional<double> timeoutSeconds) override {
        if (timeoutSeconds) Sleep(*timeoutSeconds);
        return false;
    }
    void Sleep(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    // There is no window to show, so presenting only means carrying out the draw commands SDL has
    // queued.
    void Present() override { SDL_RenderFlush(renderer); }
    // On failure the result is false even though the old size is opened again. That surface is
    // new, so its earlier contents are lost and RendererChanged reports true. Without a previous
    // surface the fallback size is 1x1.
    bool Resize(int width, int height) override {
        int oldWidth = surface ? surface->w : 1;
        int oldHeight = surface ? surface->h : 1;
        if (Open(width, height)) return true;
        Open(oldWidth, oldHeight);  // keep a surface to draw into
        return false;
    }

    bool Capture(PixelImage& image, std::string& error) override {
        // Draws still in the queue must reach the surface before its pixels are read.
        SDL_RenderFlush(renderer);
        return ReadSdlPixels(renderer, surface->w, surface->h, image, error);
    }
    // A headless run stands for a touch device: no key caps.
    bool HasKeyboard() const override { return false; }

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool changed = false;

    // The renderer goes first because it draws into the surface. Clearing the pointers makes a
    // second call harmless, as when the destructor follows a failed Open.
    void Release() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
};
}  // namespace

bool ReadSdlPixels(SDL_Renderer* renderer, int width, int height, PixelImage& image, std::string& error) {
    image.width = width;
    image.height = height;
    // Widening before the multiplication keeps a large width times height from overflowing int.
    image.argb.assign(static_cast<std::size_t>(width) * height, 0);
    // The last argument is the length of a row in bytes: 4 per pixel, so 3200 for a width of 800.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.argb.data(), width * 4) == 0) return true;
    error = SDL_GetError();
    // A failed read leaves an empty image rather than one of the right size filled with zeros.
    image = {};
    return false;
}

// Returns null, with the reason logged, for a size that is not positive or when SDL cannot set up
// the drawing.
std::unique_ptr<DisplayBackend> OpenSdlHeadless(const DisplayOptions& options) {
    auto backend = std::make_unique<HeadlessBackend>();
    if (options.width <= 0 || options.height <= 0) {
        Log::Error(fmt::format("Display: a screen of {}x{} pixels cannot be drawn; give a positive size",
                               options.width, options.height));
        return nullptr;
    }
    if (!backend->Open(options.width, options.height)) return nullptr;
    return backend;
}

}  // namespace engine

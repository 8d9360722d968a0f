// The desktop window: SDL2 video with a resizable, high-DPI aware window, drawn by SDL's software
// renderer into the window's own surface (by a renderer of the graphics card where that fails).
// Mouse positions arrive in window points, y down; they become drawable pixels, y up, here.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/sdl/SdlDisplays.h"
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <optional>

namespace engine {

namespace {
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default:
        if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        return std::nullopt;
    }
}

// On a machine without a display SDL falls back to a video driver that shows nothing; a window
// there would run unseen until killed. Those drivers count only when asked for by name.
bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && name == asked) return true;
    Log::Error(fmt::format("Display: there is no display to open a window on (only SDL's \"{}\" video driver). "
                           "Run with --headless on a machine without a display.",
                           name));
    return false;
}

class WindowBackend : public DisplayBackend {
public:
    ~WindowBackend() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const DisplayOptions& options) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(fmt::format("Display: no video: {}. Run with --headless on a machine without a display",
                                   SDL_GetError()));
            return false;
        }
        if (!HasRealDisplay()) return false;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            Log::Error(fmt::format("Display: cannot open a window: {}", SDL_GetError()));
            return false;
        }
        // SDL's software renderer draws into the window's own surface, which keeps its pixels
        // between frames: a frame draws and shows only what changed. The frame loop paces the
        // frames, so no vsync is needed. A renderer of the graphics card (whose buffers are not
        // kept once shown) is the fallback, drawing every frame whole.
        // SDL would otherwise show the window's surface through a texture of a graphics-card
        // renderer, uploading and presenting the whole surface each time; X11 shows the changed
        // rectangles of it directly (shared memory where the X server offers it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        keepsPicture = renderer != nullptr;
        if (!renderer) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            renderer = SDL_CreateRenderer(window, -1, flags);
        }
        if (!renderer) {
            Log::Error(fmt::format("Display: cannot draw into the window: {}", SDL_GetError()));
            return false;
        }
        SDL_StartTextInput();
        return true;
    }

    std::unique_ptr<Renderer> MakeRenderer() override { return std::make_unique<SdlRenderer>(renderer, OutputSize()); }
    Vec2 OutputSize() override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    bool RendererChanged() override { return std::exchange(changed, false); }

    void PumpEvents(Engine& engine, InputState& input) override {
        // SDL stamps events in milliseconds since it started; they become seconds on the engine's
        // real-time clock, measured back from now.
        const double now = engine.Time().RealtimeExact();
        const Uint32 ticks = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const double age = ticks >= event.common.timestamp ? (ticks - event.common.timestamp) / 1000.0 : 0.0;
            const double time = now > age ? now - age : 0.0;
            switch (event.type) {
            case SDL_QUIT: engine.App().Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointerDown(ToScreen(event.button.x, event.button.y), PointerKind::Mouse, time);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointerUp(ToScreen(event.button.x, event.button.y), PointerKind::Mouse, time);
                break;
            case SDL_MOUSEMOTION:
                input.QueuePointerMove(ToScreen(event.motion.x, event.motion.y), PointerKind::Mouse, time);
                break;
            case SDL_MOUSEWHEEL: input.QueueWheel(static_cast<float>(event.wheel.y), time); break;
            case SDL_KEYDOWN:
                if (auto key = KeyOf(event.key.keysym.sym)) {
                    if (event.key.repeat) input.QueueKeyRepeat(*key, time);
                    else input.QueueKeyDown(*key, time);
                }
                break;
            case SDL_KEYUP:
                if (auto key = KeyOf(event.key.keysym.sym)) input.QueueKeyUp(*key, time);
                break;
            case SDL_TEXTINPUT: input.QueueText(event.text.text, time); break;
            case SDL_WINDOWEVENT:
                if (LosesPicture(event.window.event)) exposed = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.QueueReleaseOfHeldKeys(time);
                break;
            default: break;
            }
        }
    }

    bool WaitForInput(std::optional<double> timeoutSeconds) override {
        if (!timeoutSeconds) return SDL_WaitEvent(nullptr) == 1;
        // Whole milliseconds, rounded up: waking early would only mean another wait.
        const int ms = static_cast<int>(std::ceil(std::max(0.0, *timeoutSeconds) * 1000.0));
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
    }
    void Sleep(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    void Present() override { SDL_RenderPresent(renderer); }
    void PresentAreas(std::span<const Rect> areas) override {
        if (!keepsPicture || areas.empty()) return Present();
        SDL_RenderFlush(renderer);
        const float height = OutputSize().y;
        rects.clear();
        for (const Rect& a : areas)
            rects.push_back(SDL_Rect{static_cast<int>(a.x), static_cast<int>(height - a.y - a.height),
                                     static_cast<int>(a.width), static_cast<int>(a.height)});
        if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) Present();
    }
    bool KeepsPicture() const override { return keepsPicture; }
    bool TakeExposed() override { return std::exchange(exposed, false); }

    bool Resize(int width, int height) override {
        SDL_SetWindowSize(window, width, height);
        return true;
    }

    bool Capture(PixelImage& image, std::string& error) override {
        Vec2 size = OutputSize();
        return ReadSdlPixels(renderer, static_cast<int>(size.x), static_cast<int>(size.y), image, error);
    }
    bool HasKeyboard() const override { return true; }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool changed = false;
    bool exposed = false;
    bool keepsPicture = false;
    std::vector<SDL_Rect> rects;

    // What the window system may have lost or resized, so that it must be drawn whole again.
    static bool LosesPicture(Uint8 event) {
        switch (event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
        }
    }

    Vec2 ToScreen(int x, int y) {
        int windowW = 1, windowH = 1;
        SDL_GetWindowSize(window, &windowW, &windowH);
        Vec2 pixels = OutputSize();
        float sx = windowW > 0 ? pixels.x / static_cast<float>(windowW) : 1.0f;
        float sy = windowH > 0 ? pixels.y / static_cast<float>(windowH) : 1.0f;
        return {(static_cast<float>(x) + 0.5f) * sx, pixels.y - (static_cast<float>(y) + 0.5f) * sy};
    }
};
}  // namespace

std::unique_ptr<DisplayBackend> OpenSdlWindow(const DisplayOptions& options) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->Open(options)) return nullptr;
    return backend;
}

}  // namespace engine

/*
 * Runs the display's two frame hooks: one pumps events, lays out the canvases and routes input,
 * the other plans the picture, compares it with what is on screen and draws only when it differs.
 * PictureChanged fills the plan and its signature, a draw method uses the plan, and Remember then
 * stores it as what is shown, so the three must run in that order. Screenshots, pixel reads and
 * DrawNow share this remembered state, so a picture drawn by them also counts as shown to the
 * frame loop.
 */
#include "engine/platform/Display.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/DisplayBackend.h"
#include "engine/platform/PartialFrameCheck.h"
#include "engine/platform/Platform.h"
#include "engine/quality/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

std::unique_ptr<Display> Display::Create(Engine& engine, const DisplayOptions& options) {
    std::unique_ptr<DisplayBackend> backend = Platform::Of(engine).OpenDisplay(options);
    if (!backend) return nullptr;
    return std::unique_ptr<Display>(new Display(engine, options, std::move(backend)));
}

Display::Display(Engine& engine, DisplayOptions options, std::unique_ptr<DisplayBackend> backend)
    : engine(engine), options(std::move(options)), backend(std::move(backend)) {
    EnsureRenderer();
    // The options parameter was moved from above, so the member has to be named through this->;
    // the same holds for backend below.
    if (this->options.checkPartialFrames)
        check = std::make_unique<PartialFrameCheck>(Platform::Of(engine), this->options.partialCheckFolder);
    engine.App().SetScreenSize(ScreenSize());
    // Both hooks capture this, so they must not outlive the display; the destructor clears them.
    engine.Phases().input = [this] { InputPhase(); };
    engine.Phases().draw = [this] { DrawPhase(); };
    input.SetClock(&engine.Time());
    router.SetKeyboardDevice(this->backend->HasKeyboard());
    InputState::SetCurrent(&input);
    InputRouter::SetCurrent(&router);
}

Display::~Display() {
    engine.Phases().input = nullptr;
    engine.Phases().draw = nullptr;
    // Another display may have made its own input current since, and that one must stay.
    if (&InputState::Current() == &input) InputState::SetCurrent(nullptr);
    if (InputRouter::Current() == &router) InputRouter::SetCurrent(nullptr);
    renderer.reset();
}

Vec2 Display::ScreenSize() const {
    return backend->OutputSize();
}

bool Display::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Display: cannot resize to {}x{}; give a positive size", width, height));
        return false;
    }
    // The headless backend replaces its SDL renderer, which frees every texture made by it: the
    // renderer that holds them must go first.
    if (options.mode == DisplayMode::Headless) renderer.reset();
    bool resized = backend->Resize(width, height);
    // Needed even when the backend refused: a headless display has already dropped its renderer
    // above.
    EnsureRenderer();
    return resized;
}

Renderer& Display::GetRenderer() {
    EnsureRenderer();
    return *renderer;
}

void Display::EnsureRenderer() {
    if (backend->RendererChanged() || !renderer) {
        renderer.reset();  // its textures belong to what it drew into, which may be gone
        renderer = backend->MakeRenderer();
        shownSignature.reset();  // a new surface holds nothing yet
        shownAreas.Forget();
    }
    renderer->SetSettings(QualitySettings::Of(engine).ActiveRenderSettings());
    renderer->SetOutputSize(backend->OutputSize());
}

void Display::InputPhase() {
    if (engine.CatchingUp()) {
        input.BeginFrameWithoutEvents();
    } else {
        backend->PumpEvents(engine, input);
        input.BeginFrame();
    }
    // Read after the events, which may have resized the window. The canvases take the size before
    // the router runs, so that pointer positions meet the current layout, and text entry comes
    // last because the router decides the focus.
    Vec2 screen = ScreenSize();
    engine.App().SetScreenSize(screen);
    for (Canvas* canvas : Canvas::SortedRootCanvases()) canvas->ApplyScreenSize(screen);
    router.Process(input);
    FollowTextEntry();
}

void Display::FollowTextEntry() {
    auto* field = dynamic_cast<InputField*>(router.Focused());
    if (field && !field->IsFocused()) field = nullptr;
    // The backend hears only of a change of field; text typed later into the same field is not
    // sent again.
    if (field == textEntryField.Get()) return;
    textEntryField = field;
    if (!field) {
        backend->TextEntryChanged(nullptr);
        return;
    }
    // This entry lives on the stack, so the backend may use the pointer only during the call.
    const TextEntry entry{field->Object().Transform().WorldRect(), field->GetText(), field->AllSelected()};
    backend->TextEntryChanged(&entry);
}

bool Display::PictureChanged(DrawPlan& plan) {
    EnsureRenderer();
    Vec2 screen = ScreenSize();
    plan = CanvasDrawer::Plan(screen);
    // What is drawn the same way everywhere on screen: a change of it changes every pixel.
    DrawSignature look;
    look.Add(screen);
    look.Add(options.background);
    const RenderSettings& settings = renderer->Settings();
    look.Add(settings.blur);
    look.Add(settings.softShadows);
    look.Add(settings.polygonAntialiasing);
    look.Add(settings.textureScale);
    if (look.Value() != shownLook) shownAreas.Forget();
    // TakeExposed answers true once, so forgetting the areas carries the news to the return below:
    // for a display that draws in part, unknown areas count as a change even if the signature is
    // equal.
    if (backend->TakeExposed()) shownAreas.Forget();
    DrawSignature picture;
    // The plan's own signature is joined with the look: if only the background changes, the plan's
    // part stays equal but the combined value differs, and the frame is drawn.
    picture.Add(static_cast<std::uint64_t>(plan.signature));
    picture.Add(look.Value());
    plan.signature = picture.Value();
    // Held apart until Remember, so that shownLook keeps describing a picture that was really
    // drawn.
    shownLookNext = look.Value();
    return !shownSignature || *shownSignature != plan.signature || (DrawsInPart() && !shownAreas.Known());
}

bool Display::DrawsInPart() const { return options.partialFrames && backend->KeepsPicture(); }

// Call it last: the plan may be moved away here, and shownLookNext must come from the
// PictureChanged call that made this plan.
void Display::Remember(DrawPlan& plan) {
    shownSignature = plan.signature;
    shownLook = shownLookNext;
    // What each object covers is measured only where a later frame may draw in part.
    if (DrawsInPart()) shownAreas.Remember(std::move(plan), ScreenSize(), *renderer);
}

void Display::DrawWhole(DrawPlan& plan) {
    renderer->BeginFrame(options.background);
    CanvasDrawer::DrawAll(*renderer, plan);
    renderer->EndFrame();
    const Vec2 screen = ScreenSize();
    pixelsDrawn += static_cast<std::uint64_t>(screen.x) * static_cast<std::uint64_t>(screen.y);
}

std::vector<Rect> Display::DrawChanges(DrawPlan& plan) {
    ChangedAreas::Result changes;
    changes.whole = true;
    if (DrawsInPart()) changes = shownAreas.Find(plan, ScreenSize(), *renderer);
    if (changes.whole) {
        DrawWhole(plan);
        Remember(plan);
        return {};
    }
    for (const Rect& area : changes.areas) {
        renderer->BeginFrameIn(options.background, area);
        CanvasDrawer::DrawIn(*renderer, plan, area);
        pixelsDrawn += static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height);
    }
    renderer->EndFrame();
    ++framesInPart;
    if (check) {
        PixelImage partial;
        PixelImage whole;
        std::string reason;
        // The partial picture has to be copied before DrawWhole paints over it.
        backend->Capture(partial, reason);
        const std::uint64_t drawnForTheFrame = pixelsDrawn;  // the check's own drawing is not the frame's
        DrawWhole(plan);
        pixelsDrawn = drawnForTheFrame;
        backend->Capture(whole, reason);
        check->Compare(partial, whole, changes.areas);
    }
    Remember(plan);
    return changes.areas;
}

void Display::DrawCurrent() {
    DrawPlan plan;
    PictureChanged(plan);
    DrawWhole(plan);
    Remember(plan);
}

void Display::DrawPhase() {
    FrameAudit& audit = engine.Audit();
    audit.PresentStarted(engine.Wall().Now());
    DrawPlan plan;
    if (!PictureChanged(plan)) {
        ++framesSkipped;
        return;
    }
    const std::vector<Rect> areas = DrawChanges(plan);
    backend->PresentAreas(areas);
    // Only the frame loop moves framesDrawn and framesSkipped; pixelsDrawn also grows with
    // DrawNow, screenshots and reads.
    ++framesDrawn;
    audit.PresentEnded(engine.Wall().Now());
    engine.Demand().NextFrame();
}

std::uint64_t Display::PartialFrameMismatches() const { return check ? check->Mismatches() : 0; }

bool Display::WaitForInput(std::optional<double> timeoutSeconds) {
    return backend->WaitForInput(timeoutSeconds);
}

void Display::Sleep(double seconds) {
    backend->Sleep(seconds);
}

void Display::DrawNow() {
    DrawCurrent();
    backend->Present();
}

bool Display::SaveScreenshot(const std::string& path) {
    // Always the whole current picture, drawn afresh: a window's back buffer is undefined after
    // it is presented, so it is read before presenting again.
    DrawCurrent();
    PixelImage shot;
    std::string reason;
    bool captured = backend->Capture(shot, reason);
    // DrawCurrent has recorded this picture as shown, so a window presents it even when the copy
    // failed; otherwise the next frame could be skipped as unchanged with an older picture still
    // visible.
    if (options.mode != DisplayMode::Headless) backend->Present();
    if (!captured) {
        Log::Error(fmt::format("Display: cannot read the screen for '{}': {}", path, reason));
        return false;
    }
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path()) engine::files::CreateDirectories(target.parent_path(), error);
    if (Platform::Of(engine).WritePng(shot, target, reason)) return true;
    Log::Error(fmt::format("Display: cannot write the screenshot '{}': {}", path, reason));
    return false;
}

Color ScreenPixels::At(int x, int y) const {
    // Rows are stored from the top while y counts from the bottom: with height 720, y 0 is row
    // 719.
    int row = height - 1 - y;
    if (x < 0 || x >= width || row < 0 || row >= height) return Color::Clear();
    std::uint32_t p = argb[static_cast<std::size_t>(row) * width + x];
    // Each pixel packs alpha, red, green and blue from the high byte down: 0xff336699 gives red
    // 0x33, green 0x66, blue 0x99 and alpha 0xff.
    return Color::FromRgba8((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

bool ScreenPixels::Contains(const Rect& area, const Color& color, float tolerance) const {
    // Edges are cut to whole numbers and the far one is left out: x 10.5 with width 3 tests
    // columns 10, 11 and 12. Alpha is not compared.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            Color c = At(x, y);
            if (std::abs(c.r - color.r) <= tolerance && std::abs(c.g - color.g) <= tolerance &&
                std::abs(c.b - color.b) <= tolerance)
                return true;
        }
    }
    return false;
}

ScreenPixels Display::ReadScreen() {
    // What is on screen, drawn again only when it is not the current picture (or, in a window,
    // whose presented buffer cannot be read back).
    DrawPlan plan;
    if (options.mode != DisplayMode::Headless) {
        PictureChanged(plan);
        DrawWhole(plan);
        Remember(plan);
    } else if (PictureChanged(plan)) {
        DrawChanges(plan);
    }
    ScreenPixels pixels;
    std::string reason;
    PixelImage& shot = pixels;
    bool captured = backend->Capture(shot, reason);
    if (options.mode != DisplayMode::Headless) backend->Present();
    if (!captured) return ScreenPixels{};
    return pixels;
}

Color Display::PixelAt(int x, int y) {
    // Each call reads the whole screen; to test many pixels, call ReadScreen once and use At.
    return ReadScreen().At(x, y);
}

}  // namespace engine

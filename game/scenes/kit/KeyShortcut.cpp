#include "game/scenes/kit/KeyShortcut.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game::scenes {

namespace {

// The keys that a shortcut over the screen has answered, by frame, kept with the engine: every
// shortcut looks during the frame's own steps and presses at its end, so by then each claim of the
// frame is known.
struct Claim {
    std::int64_t frame;
    engine::Key key;
};
struct KeyClaims {
    std::vector<Claim> claims;
};

std::vector<Claim>& Claims() { return engine::Engine::Current().Parts().Get<KeyClaims>().claims; }

std::int64_t Frame() { return engine::Engine::Current().Time().FrameCount(); }

bool Claimed(engine::Key key) {
    const std::int64_t frame = Frame();
    return std::ranges::any_of(Claims(), [&](const Claim& c) { return c.frame == frame && c.key == key; });
}

void ClaimKey(engine::Key key) {
    const std::int64_t frame = Frame();
    std::vector<Claim>& claims = Claims();
    std::erase_if(claims, [&](const Claim& c) { return c.frame != frame; });
    claims.push_back({frame, key});
}

}  // namespace

void KeyShortcut::OnFrame() {
    engine::InputRouter* router = engine::InputRouter::Current();
    if (router && (router->Focused() || router->KeysTakenThisFrame())) return;
    // A button a tap could not reach (under a question that stops the run, say) takes no key either.
    if (!engine::InputRouter::ReachesAtCentre(Object())) return;
    const engine::InputState& input = engine::InputState::Current();
    const bool down = key == engine::Key::Return ? input.ReturnWentDown() : input.KeyWentDown(key);
    if (!down) return;
    engine::Button* button = Object().GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return;
    if (!engine::InputRouter::ReachesAtCentre(Object())) return;
    if (atOnce) {
        button->Click();
        return;
    }
    if (overScreen) ClaimKey(key);
    StartTask(PressAtEndOfFrame());
}

engine::FrameTask KeyShortcut::PressAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (!overScreen && Claimed(key)) co_return;
    if (engine::Button* button = Object().GetComponent<engine::Button>()) button->Click();
}

// Each call adds another component with one key, so a button can answer to several keys, as the
// stay button of ConfirmDialog does.
void PressOnKey(engine::Button& button, engine::Key key) { button.Object().AddComponent<KeyShortcut>().key = key; }

void CloseOnKey(engine::Button& button, engine::Key key) {
    KeyShortcut& shortcut = button.Object().AddComponent<KeyShortcut>();
    shortcut.key = key;
    shortcut.overScreen = true;
}

void AnswerOnKey(engine::Button& button, engine::Key key) {
    KeyShortcut& shortcut = button.Object().AddComponent<KeyShortcut>();
    shortcut.key = key;
    shortcut.atOnce = true;
}

}  // namespace game::scenes

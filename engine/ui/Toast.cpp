#include "engine/ui/Toast.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr float PADDING_X = 28;
constexpr float PADDING_Y = 14;
constexpr float FONT_SIZE = 24;
constexpr float BOTTOM_MARGIN = 48;
constexpr float MAX_WIDTH_FRACTION = 0.8f;
constexpr float CLEARANCE = 8;  // canvas units between a toast and a button
constexpr float STEP = 8;

// The buttons and other controls a finger can reach now: a press at the centre lands on them.
std::vector<Rect> ReachableControls(float clearance) {
    std::vector<Rect> found;
    for (SceneObject* object : Engine::Current().Scenes().AllObjects()) {
        if (!object->ActiveInHierarchy() || object->IsBeingDestroyed() || !object->GetComponent<Selectable>()) continue;
        Rect r = object->Transform().WorldRect();
        SceneObject* hit = InputRouter::Raycast(r.Center());
        bool reachable = false;
        for (SceneObject* at = hit; at && !reachable; at = at->Parent()) reachable = at == object;
        if (reachable) found.push_back({r.x - clearance, r.y - clearance, r.width + 2 * clearance, r.height + 2 * clearance});
    }
    return found;
}

Ref<Toast>& Current() {
    static Ref<Toast> toast;
    return toast;
}
}  // namespace

Toast* Toast::Instance() { return Current().Get(); }

void Toast::Show(std::string richText, float seconds) {
    Toast* toast = Instance();
    if (!toast) toast = &Create();
    toast->Enqueue({std::move(richText), seconds > 0 ? seconds : DEFAULT_SECONDS});
}

Toast& Toast::Create() {
    Engine& engine = Engine::Current();
    SceneObject& root = engine.Scenes().PersistentScene().CreateRoot("Toast");
    root.AddComponent<Canvas>().sortingOrder = SORTING_ORDER;
    SceneObject& panel = root.AddChild("toastPanel");
    RectTransform& t = panel.Transform();
    t.SetAnchors({0.5f, 0}, {0.5f, 0});
    t.pivot = {0.5f, 0};
    t.anchoredPosition = {0, BOTTOM_MARGIN};
    t.sizeDelta = {200, 60};
    Image& background = panel.AddComponent<Image>();
    background.SetRounded(18);
    background.SetColor(Color{0.07f, 0.08f, 0.09f, 0.94f});
    background.SetRaycastTarget(false);
    CanvasGroup& fade = panel.AddComponent<CanvasGroup>();
    fade.alpha = 0;
    fade.blocksRaycasts = false;
    SceneObject& textObject = panel.AddChild("toastText");
    textObject.Transform().Stretch();
    textObject.Transform().SetOffsetMin({PADDING_X, PADDING_Y});
    textObject.Transform().SetOffsetMax({-PADDING_X, -PADDING_Y});
    Text& text = textObject.AddComponent<Text>();
    text.SetColor(Color::White());
    text.SetFontSize(FONT_SIZE);
    text.alignment = TextAnchor::MiddleCenter;
    text.SetRaycastTarget(false);
    Toast& toast = root.AddComponent<Toast>();
    toast.label = &text;
    toast.group = &fade;
    toast.panel = &panel;
    Current() = &toast;
    panel.SetActive(false);
    return toast;
}

void Toast::Enqueue(Message message) {
    queue.push_back(std::move(message));
    if (!showing) StartNext();
}

void Toast::StartNext() {
    if (queue.empty()) {
        showing = false;
        current.clear();
        if (SceneObject* p = panel.Get()) p->SetActive(false);
        return;
    }
    Message next = std::move(queue.front());
    queue.pop_front();
    current = std::move(next.text);
    currentSeconds = next.seconds;
    shownFor = 0;
    showing = true;
    if (Text* text = label.Get()) text->SetText(current);
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    if (CanvasGroup* g = group.Get()) g->alpha = 0;
    FitPanel();
}

void Toast::FitPanel() {
    Text* text = label.Get();
    SceneObject* p = panel.Get();
    Canvas* canvas = Object().GetComponent<Canvas>();
    if (!text || !p || !canvas) return;
    float maxWidth = canvas->CanvasSize().x * MAX_WIDTH_FRACTION;
    float width = std::min(text->PreferredWidth() + 2 * PADDING_X + 2, maxWidth);
    p->Transform().sizeDelta.x = width;
    float height = text->PreferredHeight() + 2 * PADDING_Y;
    p->Transform().sizeDelta.y = height;
    Place(*canvas);
}

// Bottom centre when that leaves every reachable control uncovered; otherwise the nearest free
// spot, rising from the bottom and moving sideways, so that a toast never hides a button.
void Toast::Place(const Canvas& canvas) {
    SceneObject* p = panel.Get();
    if (!p) return;
    RectTransform& t = p->Transform();
    const float scale = canvas.ScaleFactor();
    const Vec2 screen = canvas.CanvasSize();
    const Vec2 size = t.sizeDelta;
    const std::vector<Rect> controls = ReachableControls(CLEARANCE * scale);
    auto clear = [&](float dx, float y) {
        Rect r{(screen.x / 2 + dx - size.x / 2) * scale, y * scale, size.x * scale, size.y * scale};
        for (const Rect& c : controls)
            if (c.Overlaps(r)) return false;
        return true;
    };
    const float sideways = std::max(0.0f, (screen.x - size.x) / 2 - CLEARANCE);
    for (float y = BOTTOM_MARGIN; y + size.y <= screen.y - CLEARANCE; y += STEP) {
        for (float dx = 0; dx <= sideways; dx += STEP) {
            for (float side : {dx, -dx}) {
                if (!clear(side, y)) continue;
                t.anchoredPosition = {side, y};
                return;
            }
        }
    }
    t.anchoredPosition = {0, BOTTOM_MARGIN};
}

void Toast::OnFrame() {
    if (!showing) return;
    // Real time: a toast still goes away while the game is paused (time scale 0).
    shownFor += Engine::Current().Time().UnscaledDeltaTime();
    FitPanel();
    float fadeIn = std::min(1.0f, shownFor / FADE_SECONDS);
    float fadeOut = std::min(1.0f, std::max(0.0f, (currentSeconds - shownFor) / FADE_SECONDS));
    if (CanvasGroup* g = group.Get()) g->alpha = std::min(fadeIn, fadeOut);
    if (shownFor >= currentSeconds) StartNext();
}

void Toast::DescribeFields(nlohmann::json& fields) const {
    fields["message"] = current;
    fields["waiting"] = queue.size();
}

}  // namespace engine

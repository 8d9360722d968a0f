#include "engine/ui/Toast.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClearSpot.h"
#include "engine/ui/FloatingNote.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
constexpr float PADDING_X = 28;
constexpr float PADDING_Y = 14;
constexpr float FONT_SIZE = 24;
constexpr float BOTTOM_MARGIN = 48;
constexpr float MAX_WIDTH_FRACTION = 0.8f;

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
    panel.AddComponent<FloatingNote>();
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
    // The same words twice in a row tell the student nothing new and keep the next message back.
    const auto same = [&](const Message& waiting) { return waiting.text == message.text; };
    if ((showing && current == message.text) || std::ranges::any_of(queue, same)) return;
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

// Bottom centre when that leaves every control and text uncovered; otherwise the nearest clear
// spot, so that a toast never hides a button.
void Toast::Place(const Canvas& canvas) {
    SceneObject* p = panel.Get();
    if (!p) return;
    p->Transform().anchoredPosition =
        ClearSpot::Find(canvas, {p->Transform().sizeDelta, ScreenEdge::Bottom, BOTTOM_MARGIN, p});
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
    if (showing) AskForNextFrame();
}

void Toast::AskForNextFrame() const {
    // Fading, the toast moves every frame; held, it needs nothing until its fade-out begins.
    Engine& engine = Engine::Current();
    const float fadeOutStart = currentSeconds - FADE_SECONDS;
    if (shownFor < FADE_SECONDS || shownFor >= fadeOutStart) engine.Demand().NextFrame();
    else engine.Demand().WakeAt(engine.Time().RealtimeExact() + (fadeOutStart - shownFor));
}

void Toast::DescribeFields(nlohmann::json& fields) const {
    fields["message"] = current;
    fields["waiting"] = queue.size();
}

}  // namespace engine

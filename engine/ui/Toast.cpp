/*
 * Queues messages and shows them one at a time on a panel that is built on first use. A message
 * goes from Show through Enqueue to StartNext, which fills the panel and has FitPanel size and
 * place it. From then on OnFrame refits, ages and fades it, until StartNext takes the next message
 * or hides the panel. While showing is set and placed is not, the message stays invisible and only
 * its waiting time grows.
 */
#include "engine/ui/Toast.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClearSpot.h"
#include "engine/ui/FloatingNote.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

namespace {
constexpr float PADDING_X = 28;
constexpr float PADDING_Y = 14;
constexpr float FONT_SIZE = 22;  // body type
constexpr float BOTTOM_MARGIN = 48;
constexpr float MAX_WIDTH_FRACTION = 0.8f;
constexpr float MIN_WIDTH = 320;  // narrower, a sentence breaks into too many short lines

// Holds a Ref rather than a plain pointer, so Instance gives null once the toast is destroyed and
// the next Show builds a new one.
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
    // Anchors and pivot share the bottom centre, so a taller panel grows upwards and a wider one
    // evenly to both sides.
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
    // The text fills the panel less the padding. FitPanel adds the same padding when it sizes the
    // panel, so both must change together.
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
    // Only the panel is switched off; the Toast itself sits on the root, which stays active.
    panel.SetActive(false);
    return toast;
}

void Toast::Enqueue(Message message) {
    // The same words twice in a row tell the student nothing new and keep the next message back.
    const auto same = [&](const Message& waiting) { return waiting.text == message.text; };
    // A repeat is dropped wherever its twin waits, not just next to it: with A showing and B, C
    // queued, another B is ignored, along with its seconds.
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
    waitedFor = 0;
    showing = true;
    // The text must be set before FitPanel, which measures it. Alpha stays 0 until OnFrame finds
    // the message placed.
    if (Text* text = label.Get()) text->SetText(current);
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    if (CanvasGroup* g = group.Get()) g->alpha = 0;
    FitPanel();
}

// The widest form first (one line where it fits), then narrower ones of more lines, each at its
// nearest clear spot; without any, the message is not placed and waits.
void Toast::FitPanel() {
    Text* text = label.Get();
    SceneObject* p = panel.Get();
    Canvas* canvas = Object().GetComponent<Canvas>();
    if (!text || !p || !canvas) return;
    const float screenWidth = canvas->CanvasSize().x;
    const float widest = std::min(text->PreferredWidth() + 2 * PADDING_X + 2, screenWidth * MAX_WIDTH_FRACTION);
    std::vector<Vec2> sizes;
    for (float fraction : {1.0f, 0.75f, 0.55f, 0.4f}) {
        // Narrower forms stop at MIN_WIDTH, or at the widest form if that is smaller still. With
        // widest at 500 the widths are 500, 375 and 320; the fourth would be 320 again and is
        // skipped below.
        const float width = std::max(widest * fraction, std::min(widest, MIN_WIDTH));
        if (!sizes.empty() && width >= sizes.back().x - 1) continue;
        p->Transform().sizeDelta.x = width;
        sizes.push_back({width, text->PreferredHeight() + 2 * PADDING_Y});
    }
    const std::optional<ClearSpot::Spot> spot =
        ClearSpot::FindClear(*canvas, {sizes.front(), ScreenEdge::Bottom, BOTTOM_MARGIN, p, ClearSpot::CLEARANCE}, sizes);
    placed = spot.has_value();
    // Without a spot the panel takes the widest size and keeps its old position, which is not seen
    // because OnFrame holds alpha at 0 while placed is false.
    const Vec2 size = sizes[spot ? spot->size : 0];
    p->Transform().sizeDelta = size;
    if (spot) p->Transform().anchoredPosition = spot->position;
}

void Toast::OnFrame() {
    if (!showing) return;
    // Real time: a toast still goes away while the game is paused (time scale 0).
    const float step = GetEngine().Time().UnscaledDeltaTime();
    // Refitted every frame, so a message can move, vanish or appear as the screen changes. One
    // that loses its spot resumes later from the same shownFor.
    FitPanel();
    if (!placed) {
        // Hidden while it waits, and its own time does not run.
        if (CanvasGroup* g = group.Get()) g->alpha = 0;
        // Waits of one message add up, since only StartNext resets waitedFor: two waits of 3 s
        // reach the limit of 6 s.
        waitedFor += step;
        if (waitedFor >= MAX_WAIT_SECONDS) {
            Log::Info(fmt::format("Toast: not shown, since no place on the screen was free for {:.0f} s: {}",
                                  MAX_WAIT_SECONDS, current));
            StartNext();
        }
        return;
    }
    shownFor += step;
    // The lower of the two ramps wins. For a 2 s message alpha is 0.5 at 0.075 s and 0.4 at 1.94
    // s; one shorter than 0.3 s never becomes fully opaque.
    float fadeIn = std::min(1.0f, shownFor / FADE_SECONDS);
    float fadeOut = std::min(1.0f, std::max(0.0f, (currentSeconds - shownFor) / FADE_SECONDS));
    if (CanvasGroup* g = group.Get()) g->alpha = std::min(fadeIn, fadeOut);
    if (shownFor >= currentSeconds) StartNext();
    // StartNext may just have emptied the queue, and then no further frame is needed.
    if (showing) AskForNextFrame();
}

void Toast::AskForNextFrame() const {
    // Fading, the toast moves every frame; held, it needs nothing until its fade-out begins.
    Engine& engine = GetEngine();
    // A 2 s message starts fading out at 1.85 s, so at 0.5 s the wake-up is set 1.35 s ahead.
    const float fadeOutStart = currentSeconds - FADE_SECONDS;
    if (shownFor < FADE_SECONDS || shownFor >= fadeOutStart) engine.Demand().NextFrame();
    else engine.Demand().WakeAt(engine.Time().RealtimeExact() + (fadeOutStart - shownFor));
}

void Toast::DescribeFields(nlohmann::json& fields) const {
    fields["message"] = current;
    fields["waiting"] = queue.size();
    fields["placed"] = placed;
}

}  // namespace engine

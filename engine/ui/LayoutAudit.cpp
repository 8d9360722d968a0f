#include "engine/ui/LayoutAudit.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/FloatingNote.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepUncovered.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace engine {

namespace {

// A pixel of rounding either way is not a fault; a finger needs 44 canvas units each way.
constexpr float SLACK = 1.0f;
constexpr float TOUCH_TARGET = 44.0f;
// A panel this opaque hides what is under it; a lighter wash (a disabled look) does not.
constexpr float COVERING_ALPHA = 0.6f;
constexpr float TEXT_GAP = 2.0f;  // pixels between a line and the one under it
// Pixels between two texts side by side on one line, about a space of small type.
constexpr float SIDE_GAP = 3.0f;
// Pixels a text keeps from a button it is not part of: the grid's one step.
constexpr float BUTTON_AIR = 8.0f;
// A text this much under a panel counts as hidden by it rather than partly covered.
constexpr float MOSTLY_HIDDEN = 0.75f;
// Canvas units a button's label keeps from the button's sides, so that it does not read as cramped.
constexpr float LABEL_AIR = 12.0f;
// An icon drawn wider than tall (or taller than wide) by more than this reads as squashed.
constexpr float OUT_OF_SHAPE = 1.2f;
// A screen this much taller than wide is a portrait screen, whose content belongs on the middle
// third of its height; the bands at its top and bottom hold the corner buttons and notes.
constexpr float PORTRAIT = 1.2f;
constexpr float TOP_BAND = 0.1f;
// Buttons this close side by side form one row; their labels may differ in size by this much.
constexpr float ROW_GAP = 32.0f;
constexpr float ROW_SIZE_RATIO = 1.2f;
constexpr float BOTTOM_BAND = 0.06f;

struct Drawn {
    Graphic* graphic;
    SceneObject* object;
    int order;
    Rect rect;
    Rect clip;
    float alpha;
};

struct Walk {
    Vec2 screen;
    std::vector<Drawn> drawn;
    std::vector<Selectable*> targets;
    std::vector<std::pair<SceneObject*, int>> subtreeEnd;  // order of the first graphic after it
    int order = 0;
};

Rect Intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Meets(const Rect& a, const Rect& b, float margin) {
    Rect both = Intersection(a, b);
    return both.width > margin && both.height > margin;
}

bool Within(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* at = object; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

// The same walk as the canvas drawer's, so that "drawn later" means "drawn on top".
void Collect(SceneObject& object, float alpha, Rect clip, Walk& walk, const SceneObject* leftOut = nullptr) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed() || &object == leftOut) return;
    const RectTransform& transform = object.Transform();
    if (transform.scale.x == 0 || transform.scale.y == 0) return;
    bool clips = false;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) alpha *= group->alpha;
        if (dynamic_cast<RectMask*>(component.get())) clips = true;
    }
    if (alpha <= 0) return;
    const Rect rect = transform.WorldRect();
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            walk.drawn.push_back({graphic, &object, walk.order++, rect, clip, alpha * graphic->DisplayedColor().a});
        if (auto* target = dynamic_cast<Selectable*>(component.get())) walk.targets.push_back(target);
    }
    if (clips) clip = Intersection(clip, rect);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), alpha, clip, walk, leftOut);
    walk.subtreeEnd.emplace_back(&object, walk.order);
}

// The order of the first graphic of the object or below it.
int StartOf(const Walk& walk, const SceneObject* object) {
    for (const Drawn& d : walk.drawn)
        if (Within(d.object, object)) return d.order;
    return std::numeric_limits<int>::max();
}

int SubtreeEnd(const Walk& walk, const SceneObject* object) {
    for (const auto& [at, end] : walk.subtreeEnd)
        if (at == object) return end;
    return std::numeric_limits<int>::max();
}

// A modal backdrop (a dimmed or blurred screen that takes every press) hides what is under it
// however light it is; any other panel hides what is under it when it is nearly opaque.
bool Hides(const Walk& walk, const Drawn& d) {
    if (dynamic_cast<BlurBackdrop*>(d.graphic)) return true;
    if (!dynamic_cast<Image*>(d.graphic)) return false;
    const bool modal = d.graphic->RaycastTarget() && d.rect.width >= walk.screen.x * 0.95f &&
                       d.rect.height >= walk.screen.y * 0.95f;
    return modal || d.alpha >= COVERING_ALPHA;
}

// The panel drawn after `order`, and not part of `subject`, that hides the point; null when none.
const Drawn* CoveredBy(const Walk& walk, Vec2 point, int order, const SceneObject* subject) {
    for (const Drawn& d : walk.drawn) {
        if (d.order <= order || !Hides(walk, d) || Within(d.object, subject)) continue;
        if (d.rect.Contains(point) && d.clip.Contains(point)) return &d;
    }
    return nullptr;
}

bool Covered(const Walk& walk, Vec2 point, int order, const SceneObject* subject) {
    return CoveredBy(walk, point, order, subject) != nullptr;
}

float Area(const Rect& r) { return r.width * r.height; }

struct ShownText {
    Text* text;
    const Drawn* drawn;
    Rect ink;  // the drawn lines, in screen pixels
    bool floating;  // part of a floating note
};

Rect InkOf(Text& text, const Rect& box) {
    const TextLayout& layout = text.Layout();
    const Vec2 size = text.Object().Transform().Size();
    const float k = size.x > 0 ? box.width / size.x : 1;
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (float line : layout.lineWidths) {
        float x = column == 0 ? 0 : column == 1 ? (size.x - line) / 2 : size.x - line;
        left = std::min(left, x);
        right = std::max(right, x + line);
    }
    if (layout.lineWidths.empty()) left = right = 0;
    const float top = row == 0 ? 0 : row == 1 ? (size.y - layout.height) / 2 : size.y - layout.height;
    return {box.x + left * k, box.y + box.height - (top + layout.height) * k, (right - left) * k, layout.height * k};
}

std::string Quoted(Text& text) {
    std::string shown = text.VisibleText();
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return "\"" + shown + "\"";
}

std::vector<ShownText> ShownTexts(const Walk& walk) {
    std::vector<ShownText> shown;
    for (const Drawn& d : walk.drawn) {
        auto* text = dynamic_cast<Text*>(d.graphic);
        if (!text || d.alpha < 0.05f) continue;
        std::string visible = text->VisibleText();
        if (visible.find_first_not_of(" \t\n") == std::string::npos) continue;
        Rect ink = InkOf(*text, d.rect);
        Vec2 centre = ink.Center();
        // Scrolled out of its viewport, or under a panel: not seen, so not judged.
        if (!d.clip.Contains(centre) || Covered(walk, centre, d.order, d.object)) continue;
        shown.push_back({text, &d, ink, d.object->GetComponentInParent<FloatingNote>() != nullptr});
    }
    return shown;
}

// A text with a panel drawn over part of it: the reader sees half a word or half a value. A text
// that a panel hides whole (a card over the screen) is simply not seen, and not judged.
void AuditCoveredTexts(const Walk& walk, std::vector<std::string>& problems) {
    for (const Drawn& t : walk.drawn) {
        auto* text = dynamic_cast<Text*>(t.graphic);
        if (!text || t.alpha < 0.05f) continue;
        if (text->VisibleText().find_first_not_of(" \t\n") == std::string::npos) continue;
        const Rect ink = Intersection(InkOf(*text, t.rect), t.clip);
        if (ink.width <= 2 * SLACK || ink.height <= 2 * SLACK) continue;
        if (const Drawn* hider = CoveredBy(walk, ink.Center(), t.order, t.object)) {
            // Mostly under the panel: what shows beside it is a sliver, not something to read.
            const Rect hidden = Intersection(ink, Intersection(hider->rect, hider->clip));
            if (Area(hidden) >= MOSTLY_HIDDEN * Area(ink)) continue;
            problems.push_back(fmt::format("the text {} of {} is partly covered by {}", Quoted(*text), t.object->Path(),
                                           hider->object->Path()));
            continue;
        }
        for (const Drawn& d : walk.drawn) {
            if (d.order <= t.order || !Hides(walk, d) || Within(d.object, t.object)) continue;
            if (!Meets(ink, Intersection(d.rect, d.clip), 2 * SLACK)) continue;
            problems.push_back(fmt::format("the text {} of {} is partly covered by {}", Quoted(*text), t.object->Path(),
                                           d.object->Path()));
            break;
        }
    }
}

// An area marked to stay uncovered (a chart) with a floating note over any of it.
void AuditKeptAreas(const Walk& walk, std::vector<std::string>& problems) {
    for (const Drawn& d : walk.drawn) {
        if (!Hides(walk, d) || !d.object->GetComponentInParent<FloatingNote>()) continue;
        const Rect note = Intersection(d.rect, d.clip);
        for (SceneObject* object : Engine::Current().Scenes().AllObjects()) {
            if (!object->GetComponent<KeepUncovered>() || !object->ActiveInHierarchy()) continue;
            // Under a screen drawn over it (the settings), the area is not seen at all.
            const Drawn* hider = CoveredBy(walk, object->Transform().WorldRect().Center(), StartOf(walk, object), object);
            if (hider && !hider->object->GetComponentInParent<FloatingNote>()) continue;
            if (Meets(note, object->Transform().WorldRect(), 2 * SLACK))
                problems.push_back(fmt::format("{} is partly covered by {}", object->Path(), d.object->Path()));
        }
    }
}

// Lines of two texts one above the other need a little air between them; side by side they may
// sit close (a number and its unit).
bool Touch(const Rect& a, const Rect& b) {
    const Rect both = Intersection(a, b);
    if (both.width > 2 * SLACK && both.height > 2 * SLACK) return true;
    // On one line, two texts with less than a space between them read as one (two bars' means).
    const Rect wider{a.x - SIDE_GAP, a.y, a.width + 2 * SIDE_GAP, a.height};
    const Rect beside = Intersection(wider, b);
    if (beside.width > 0 && beside.height > 0.5f * std::min(a.height, b.height)) return true;
    const Rect taller{a.x, a.y - TEXT_GAP, a.width, a.height + 2 * TEXT_GAP};
    const Rect near = Intersection(taller, b);
    return near.width > 2 * SLACK && near.height > 0;
}

void AuditTexts(const std::vector<ShownText>& shown, Vec2 screen, std::vector<std::string>& problems) {
    const Rect whole{0, 0, screen.x, screen.y};
    for (const ShownText& s : shown) {
        const std::string path = s.text->Object().Path();
        const TextLayout& layout = s.text->Layout();
        const Vec2 size = s.text->Object().Transform().Size();
        const float pixel = size.x > 0 ? size.x / std::max(s.drawn->rect.width, 1.0f) : 1;  // canvas units
        if (layout.width > size.x + SLACK * pixel || layout.height > size.y + SLACK * pixel)
            problems.push_back(fmt::format("the text {} of {} needs {:.0f}x{:.0f} but its box is {:.0f}x{:.0f}",
                                           Quoted(*s.text), path, layout.width, layout.height, size.x, size.y));
        // Inside a scrolling view the view's edge cuts the text, as the reader expects.
        const bool scrolled = s.drawn->clip.width + SLACK < whole.width || s.drawn->clip.height + SLACK < whole.height;
        Rect inside = Intersection(s.ink, whole);
        if (!scrolled && (inside.width + SLACK < s.ink.width || inside.height + SLACK < s.ink.height))
            problems.push_back(fmt::format("the text {} of {} runs off the screen", Quoted(*s.text), path));
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (!shown[i].floating && !shown[j].floating && Touch(shown[i].ink, shown[j].ink))
                problems.push_back(fmt::format("the texts {} of {} and {} of {} touch or overlap",
                                               Quoted(*shown[i].text), shown[i].text->Object().Path(),
                                               Quoted(*shown[j].text), shown[j].text->Object().Path()));
}

// Touch targets the pointer can reach: a press at the centre lands on the target itself.
std::vector<Selectable*> ReachableTargets(const Walk& walk) {
    std::vector<Selectable*> reachable;
    for (Selectable* target : walk.targets) {
        SceneObject& object = target->Object();
        SceneObject* hit = InputRouter::Raycast(object.Transform().WorldRect().Center());
        if (hit && Within(hit, &object)) reachable.push_back(target);
    }
    return reachable;
}

void AuditTargets(const Walk& walk, const std::vector<ShownText>& texts, std::vector<std::string>& problems) {
    const std::vector<Selectable*> targets = ReachableTargets(walk);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SceneObject& a = targets[i]->Object();
        const Rect rect = a.Transform().WorldRect();
        const Canvas* canvas = a.GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->ScaleFactor() : 1;
        if (rect.width / scale + SLACK < TOUCH_TARGET || rect.height / scale + SLACK < TOUCH_TARGET)
            problems.push_back(fmt::format("{} is {:.0f}x{:.0f}, smaller than a finger ({:.0f} each way)", a.Path(),
                                           rect.width / scale, rect.height / scale, TOUCH_TARGET));
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            SceneObject& b = targets[j]->Object();
            if (Within(&a, &b) || Within(&b, &a)) continue;
            if (Meets(rect, b.Transform().WorldRect(), SLACK))
                problems.push_back(fmt::format("the buttons {} and {} overlap", a.Path(), b.Path()));
        }
        const int end = SubtreeEnd(walk, &a);
        for (const Drawn& d : walk.drawn) {
            if (d.order < end || !Hides(walk, d) || Within(d.object, &a) || dynamic_cast<BlurBackdrop*>(d.graphic)) continue;
            if (Meets(rect, Intersection(d.rect, d.clip), 2 * SLACK)) {
                problems.push_back(fmt::format("{} is partly covered by {}", a.Path(), d.object->Path()));
                break;
            }
        }
        const int start = StartOf(walk, &a);
        for (const ShownText& t : texts) {
            if (Within(&t.text->Object(), &a) || Within(&a, &t.text->Object())) continue;
            // A text that runs up to a button (a title against the settings button) reads as part of it.
            const Rect near{rect.x - BUTTON_AIR, rect.y - BUTTON_AIR, rect.width + 2 * BUTTON_AIR, rect.height + 2 * BUTTON_AIR};
            if (!Meets(rect, t.ink, 2 * SLACK) && Meets(near, t.ink, 0)) {
                problems.push_back(fmt::format("the text {} of {} touches {}", Quoted(*t.text), t.text->Object().Path(),
                                               a.Path()));
                break;
            }
            if (t.drawn->order < start && Meets(rect, t.ink, 2 * SLACK)) {
                problems.push_back(fmt::format("the text {} of {} runs under {}", Quoted(*t.text), t.text->Object().Path(),
                                               a.Path()));
                break;
            }
            if (t.drawn->order < end) continue;
            if (Meets(rect, t.ink, 2 * SLACK)) {
                problems.push_back(fmt::format("{} is partly covered by the text {} of {}", a.Path(), Quoted(*t.text),
                                               t.text->Object().Path()));
                break;
            }
        }
    }
}


// Icons are drawn in a unit square: one stretched to a box of other proportions is squashed.
void AuditShapes(const Walk& walk, std::vector<std::string>& problems) {
    for (const Drawn& d : walk.drawn) {
        auto* image = dynamic_cast<Image*>(d.graphic);
        if (!image || image->GetSprite() || image->shape != ImageShape::Polygon || image->polygon.size() < 3) continue;
        const Rect drawn = image->ShapeRect();
        if (drawn.width <= 0 || drawn.height <= 0) continue;
        const float stretch = std::max(drawn.width / drawn.height, drawn.height / drawn.width);
        if (stretch > OUT_OF_SHAPE)
            problems.push_back(fmt::format("the icon {} is drawn out of shape, {:.0f}x{:.0f}", d.object->Path(),
                                           drawn.width, drawn.height));
    }
}

// A button's label that runs up to the button's sides reads as cramped (a tab or a row's button
// on a narrow screen).
void AuditButtonLabels(const std::vector<Selectable*>& targets, const std::vector<ShownText>& texts,
                       std::vector<std::string>& problems) {
    for (Selectable* target : targets) {
        // A hidden press counter (a row that counts taps) has no face to be cramped in.
        const Graphic* face = target->TargetGraphic();
        if (!dynamic_cast<Button*>(target) || !face || face->DisplayedColor().a < 0.05f) continue;
        SceneObject& button = target->Object();
        const Rect rect = face->Object().Transform().WorldRect();
        const Canvas* canvas = button.GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->ScaleFactor() : 1;
        for (const ShownText& t : texts) {
            if (t.floating || !Within(&t.text->Object(), &button)) continue;
            const float air = std::min(t.ink.x - rect.x, rect.x + rect.width - (t.ink.x + t.ink.width)) / scale;
            if (air + SLACK < LABEL_AIR) {
                problems.push_back(fmt::format("the label {} of {} keeps only {:.0f} of {:.0f} from the button's sides",
                                               Quoted(*t.text), button.Path(), air, LABEL_AIR));
                break;
            }
        }
    }
}

// Buttons side by side in one row (a tab bar, a pair of choices) whose labels are of different
// sizes read as unequal, one of them shrunk out of reading.
void AuditRowLabels(const std::vector<Selectable*>& targets, std::vector<std::string>& problems) {
    struct Labelled {
        SceneObject* button;
        Rect rect;
        float size;
    };
    std::vector<Labelled> labelled;
    for (Selectable* target : targets) {
        if (!dynamic_cast<Button*>(target)) continue;
        SceneObject* label = target->Object().FindChild("label");
        const Text* text = label && label->ActiveSelf() ? label->GetComponent<Text>() : nullptr;
        if (!text || text->VisibleText().empty()) continue;
        labelled.push_back({&target->Object(), target->Object().Transform().WorldRect(), text->FontSize()});
    }
    for (std::size_t i = 0; i < labelled.size(); ++i)
        for (std::size_t j = i + 1; j < labelled.size(); ++j) {
            const Labelled& a = labelled[i];
            const Labelled& b = labelled[j];
            const bool oneRow = std::abs(a.rect.y - b.rect.y) <= SLACK && std::abs(a.rect.height - b.rect.height) <= SLACK;
            const float gap = std::max(a.rect.x, b.rect.x) - std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width);
            if (!oneRow || gap > ROW_GAP) continue;
            if (std::max(a.size, b.size) > ROW_SIZE_RATIO * std::min(a.size, b.size))
                problems.push_back(fmt::format("the labels of {} and {}, side by side, are of sizes {:.0f} and {:.0f}",
                                               a.button->Path(), b.button->Path(), a.size, b.size));
        }
}

// On a portrait screen the content sits on the middle third of the height, not under the top or
// over the bottom: the middle of what is shown (texts, also while they fade, buttons, lists, and pictures smaller than
// half the screen such as a chart's bars or a trial's symbols; leaving out the corner buttons in
// the top band, notes and the bottom band) lies in that third.
void AuditPortraitMiddle(const Walk& walk, const std::vector<Selectable*>& targets, const std::vector<ShownText>& texts,
                         std::vector<std::string>& problems) {
    const Vec2 screen = walk.screen;
    if (screen.y < PORTRAIT * screen.x) return;
    // Screen rectangles count y upwards from the bottom edge.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    auto take = [&](const Rect& r) {
        if (r.y >= screen.y * (1 - TOP_BAND) || r.y + r.height <= screen.y * BOTTOM_BAND) return;
        low = std::min(low, r.y);
        high = std::max(high, r.y + r.height);
    };
    for (const ShownText& t : texts)
        if (!t.floating) take(t.ink);
    for (Selectable* target : targets)
        if (!target->Object().GetComponentInParent<FloatingNote>()) take(target->Object().Transform().WorldRect());
    for (const Drawn& d : walk.drawn) {
        // A text fading between two trials still holds its place on the screen.
        if (auto* text = dynamic_cast<Text*>(d.graphic); text && d.alpha > 0 &&
                                                       !d.object->GetComponentInParent<FloatingNote>()) {
            const Rect ink = InkOf(*text, d.rect);
            if (!text->VisibleText().empty() && d.clip.Contains(ink.Center()) && !Covered(walk, ink.Center(), d.order, d.object))
                take(ink);
            continue;
        }
        const bool list = d.object->GetComponent<ScrollView>() != nullptr;
        const bool picture = dynamic_cast<Image*>(d.graphic) && d.alpha >= 0.05f && d.rect.width < screen.x / 2 &&
                             d.rect.height < screen.y / 2;
        if (!list && !picture) continue;
        if (d.object->GetComponentInParent<FloatingNote>() || !d.clip.Contains(d.rect.Center()) ||
            Covered(walk, d.rect.Center(), d.order, d.object))
            continue;
        take(Intersection(d.rect, d.clip));
    }
    if (low > high) return;
    const float fromTop = screen.y - (low + high) / 2;
    if (fromTop < screen.y / 3 || fromTop > screen.y * 2 / 3)
        problems.push_back(fmt::format("the content's middle is {:.0f} from the top of the screen's {:.0f}, off its "
                                       "middle third ({:.0f} to {:.0f})",
                                       fromTop, screen.y, screen.y / 3, screen.y * 2 / 3));
}
}  // namespace

Rect LayoutAudit::InkRect(Text& text) { return InkOf(text, text.Object().Transform().WorldRect()); }

namespace {
Walk WalkScreen(Vec2 screenSize, const SceneObject* leftOut = nullptr) {
    Walk walk;
    walk.screen = screenSize;
    const Rect whole{0, 0, screenSize.x, screenSize.y};
    for (Canvas* canvas : Canvas::SortedRootCanvases()) Collect(canvas->Object(), 1, whole, walk, leftOut);
    return walk;
}
}  // namespace

std::vector<Rect> LayoutAudit::ShownTextRects(const SceneObject* except) {
    // As if the note were not there: what it covers now is what it should keep clear of.
    const Walk walk = WalkScreen(Engine::Current().App().ScreenSize(), except);
    std::vector<Rect> rects;
    for (const ShownText& shown : ShownTexts(walk)) rects.push_back(shown.ink);
    return rects;
}

std::vector<std::string> LayoutAudit::Problems(Vec2 screenSize) {
    const Walk walk = WalkScreen(screenSize);
    std::vector<std::string> problems;
    const std::vector<ShownText> texts = ShownTexts(walk);
    AuditTexts(texts, screenSize, problems);
    AuditCoveredTexts(walk, problems);
    AuditKeptAreas(walk, problems);
    AuditTargets(walk, texts, problems);
    AuditShapes(walk, problems);
    const std::vector<Selectable*> targets = ReachableTargets(walk);
    AuditButtonLabels(targets, texts, problems);
    AuditRowLabels(targets, problems);
    AuditPortraitMiddle(walk, targets, texts, problems);
    std::set<std::string> seen;
    std::erase_if(problems, [&seen](const std::string& p) { return !seen.insert(p).second; });
    return problems;
}

}  // namespace engine

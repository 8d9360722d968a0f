/*
 * Builds the parts of a screen as child objects with their components, and hands back the piece a
 * caller may still want to adjust. Most builders start from Area for the placing, then use Fill
 * for the image and Label for the text, with Fit on top where the text may have to shrink.
 * ShareLabelSize comes after AddButton and relies on its child name "label".
 */
#include "game/scenes/kit/SceneKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "framework/kit/TextAutoSizeController.h"
#include "game/audio/GameSounds.h"
#include "game/scenes/kit/FitTextToBox.h"
#include "game/scenes/kit/FocusRing.h"

#include <tuple>

namespace game::scenes {

namespace {
// Canvas units between a button's label and its sides.
constexpr float LABEL_INSET = 14.0f;
}  // namespace

// The anchors take the fractions and the offsets pull each edge in by the inset. In a parent of
// 800 by 600, the box {0, 0, 0.5, 1} with an inset of 10 gives a child of 380 by 580.
engine::SceneObject& Area(engine::SceneObject& parent, const std::string& name, Box box, float inset) {
    engine::SceneObject& child = parent.AddChild(name);
    engine::RectTransform& t = child.Transform();
    t.SetAnchors({box.xMin, box.yMin}, {box.xMax, box.yMax});
    t.pivot = {0.5f, 0.5f};
    t.SetOffsetMin({inset, inset});
    t.SetOffsetMax({-inset, -inset});
    return child;
}

engine::SceneObject& Screen(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& screen = Area(parent, name);
    Fill(screen, Palette::backdrop);
    return screen;
}

engine::SceneObject& Pin(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = parent.AddChild(name);
    engine::RectTransform& t = object.Transform();
    t.SetAnchors(anchor, anchor);
    // The pivot is the same point as the anchor, so the position is the gap between the two
    // matching corners: anchor {1, 1} with position {-8, -8} leaves 8 units to the top and right
    // edges.
    t.pivot = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return object;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text,
                    float size, engine::TextAnchor alignment, engine::Color colour, bool bold) {
    engine::Text& label = Area(parent, name, box).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.alignment = alignment;
    label.SetColor(colour);
    label.style.bold = bold;
    label.wrap = true;
    // Presses go through a text to what lies behind it, so a button's label does not take the
    // button's taps.
    label.SetRaycastTarget(false);
    return label;
}

// Set the font size before this call: the component takes the size the text has when it is added
// as its upper limit.
engine::Text& Fit(engine::Text& text, float minSize) {
    text.Object().AddComponent<FitTextToBox>().minSize = minSize;
    return text;
}

engine::Image& Fill(engine::SceneObject& object, engine::Color colour, float cornerRadius) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(colour);
    if (cornerRadius > 0) image.SetRounded(cornerRadius);
    return image;
}

void Shadow(engine::SceneObject& object, float size, float distance, float alpha) {
    engine::DropShadow& shadow = object.AddComponent<engine::DropShadow>();
    shadow.size = size;
    shadow.distance = distance;
    shadow.color = {0, 0, 0, alpha};
}

engine::Button& AddButton(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text,
                          ButtonStyle style, std::function<void()> onClick) {
    engine::SceneObject& object = Area(parent, name, box);
    const engine::Color back = style == ButtonStyle::Primary   ? Palette::primary
                               : style == ButtonStyle::Success ? Palette::success
                                                               : Palette::quiet;
    Fill(object, back, 16);
    if (style != ButtonStyle::Secondary) Shadow(object, 10, 3, 0.2f);
    object.AddComponent<engine::Inset>();
    engine::Button& button = object.AddComponent<engine::Button>();
    button.onClick.Subscribe(GameSounds::PlayClick);
    // An empty function is not subscribed, since calling one throws; the button then only plays
    // its click.
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    engine::Text& label = Fit(Label(object, "label", {}, text, 26, engine::TextAnchor::MiddleCenter,
                                    style == ButtonStyle::Secondary ? Palette::ink : Palette::paper, true),
                              16);
    // One line only, so that a long label shrinks towards 16 instead of breaking. With the insets
    // below, a button 120 wide leaves the label 92.
    label.wrap = false;
    // Air of the same size on every button, however narrow: a long label gets smaller instead.
    label.Object().Transform().SetOffsetMin({LABEL_INSET, 0});
    label.Object().Transform().SetOffsetMax({-LABEL_INSET, 0});
    return button;
}

engine::Button& HelpButton(engine::SceneObject& panel, const std::string& name, std::function<void()> onClick) {
    engine::SceneObject& object = panel.AddChild(name);
    engine::RectTransform& t = object.Transform();
    t.SetAnchors({1, 1}, {1, 1});
    t.pivot = {1, 1};
    t.anchoredPosition = {-8, -8};
    t.sizeDelta = {64, 64};
    engine::Image& circle = Fill(object, Palette::quiet);
    circle.shape = engine::ImageShape::Ellipse;
    engine::Button& button = object.AddComponent<engine::Button>();
    button.onClick.Subscribe(GameSounds::PlayClick);
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    Label(object, "label", {}, "?", 32, engine::TextAnchor::MiddleCenter, Palette::primary, true);
    return button;
}

// Hands the labels to one controller on the row. The pointers must not be null; a button without a
// child called "label", or whose label has no text, is left out of the sharing.
void ShareLabelSize(engine::SceneObject& row, const std::vector<engine::Button*>& buttons, LabelLines lines) {
    auto& sizes = row.AddComponent<framework::TextAutoSizeController>();
    for (engine::Button* button : buttons) {
        engine::SceneObject* label = button->Object().FindChild("label");
        engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        // One size for the row, decided by the row: the label's own fitting would undo it.
        if (auto* fit = label->GetComponent<FitTextToBox>()) fit->SetEnabled(false);
        text->wrap = lines == LabelLines::Two;
        text->minSize = 15;
        text->maxSize = text->FontSize();
        sizes.TextObjects.emplace_back(*text);
    }
}

engine::InputField& AddInput(engine::SceneObject& parent, const std::string& name, Box box,
                             const std::string& placeholder) {
    // Flat: the object's own image is the edge (an entry may colour it by its state), a face
    // inside it holds the text, and a glow behind it is the focus ring.
    engine::SceneObject& object = Area(parent, name, box);
    Fill(object, Palette::muted, 12);
    engine::DropShadow& glow = object.AddComponent<engine::DropShadow>();
    glow.size = 8;
    glow.distance = 0;
    glow.color = Palette::primary.WithAlpha(0.45f);
    engine::SceneObject& face = Area(object, "face", {}, FocusRing::EDGE);
    // The radius is the outer 12 less the edge of 2, so the rim keeps an even width round the
    // corners. Presses go through the face to the object that carries the InputField.
    Fill(face, Palette::field, 10).SetRaycastTarget(false);
    // Both texts are children of the object, added after the face so that they lie over it, and
    // share one box so that typing starts where the hint stood.
    engine::Text& hint = Label(object, "placeholder", {0.04f, 0, 0.96f, 1}, placeholder, 26,
                               engine::TextAnchor::MiddleLeft, Palette::muted);
    engine::Text& text = Label(object, "text", {0.04f, 0, 0.96f, 1}, "", 28);
    text.wrap = false;
    engine::InputField& field = object.AddComponent<engine::InputField>();
    field.characterLimit = 40;
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    auto& ring = object.AddComponent<FocusRing>();
    ring.field = field;
    ring.glow = glow;
    ring.face = face;
    return field;
}

engine::Slider& AddSwitch(engine::SceneObject& parent, const std::string& name, Box box,
                          const std::string& handleName, const std::string& textName, const std::string& offText,
                          const std::string& onText) {
    constexpr engine::Vec2 SIZE{240, 88};
    constexpr float KNOB = 72;
    // Half the height is 44, so the knob's centre runs from 44 to 196, a travel of 152. The knob's
    // radius is 36, which leaves a gap of 8 at each end, the same as above and below it.
    const float travelInset = SIZE.y / 2;  // the knob's centre rests this far in from each end
    engine::SceneObject& object = Area(parent, name, box);
    // Both anchors go to the middle of the box, so the size no longer depends on the parent: a box
    // from 0.2 to 0.6 in x puts both at 0.4.
    object.Transform().SetAnchors({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2},
                                  {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
    object.Transform().sizeDelta = SIZE;
    // The whole track takes the presses; the two letters at its ends say what each side means and
    // the knob covers the one that is chosen.
    Fill(object, Palette::quiet, SIZE.y / 2);
    // The letters are added before the knob's parent so that the knob is drawn over them. Each is
    // moved in by travelInset, to where the knob rests.
    for (const auto& [side, text, x] : {std::tuple{"offSide", offText, 0.0f}, std::tuple{"onSide", onText, 1.0f}}) {
        engine::SceneObject& end = object.AddChild(side);
        end.Transform().SetAnchors({x, 0}, {x, 1});
        end.Transform().anchoredPosition = {x == 0 ? travelInset : -travelInset, 0};
        end.Transform().sizeDelta = {KNOB, 0};
        Fit(Label(end, "label", {}, text, 30, engine::TextAnchor::MiddleCenter, Palette::muted, true), 16).wrap = false;
    }
    // The handle is anchored within this narrower area, so the values 0 and 1 put the knob's
    // centre at the insets and not at the track's very ends.
    engine::SceneObject& travel = Area(object, "travel");
    travel.Transform().SetOffsetMin({travelInset, 0});
    travel.Transform().SetOffsetMax({-travelInset, 0});
    engine::SceneObject& handle = travel.AddChild(handleName);
    handle.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    handle.Transform().sizeDelta = {KNOB, KNOB};
    engine::Image& knob = Fill(handle, Palette::paper);
    knob.shape = engine::ImageShape::Ellipse;
    knob.SetRaycastTarget(false);
    Shadow(handle, 8, 2);
    // Starts with the text of the off end. Nothing here changes it when the slider moves; textName
    // is there to find it by.
    Fit(Label(handle, textName, {0.08f, 0, 0.92f, 1}, offText, 32, engine::TextAnchor::MiddleCenter, Palette::ink, true), 16)
        .wrap = false;
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    slider.SetRange(0, 1);
    slider.SetWholeNumbers(true);
    slider.SetHandle(&handle);
    slider.SetTargetGraphic(&knob);
    slider.colors.highlighted = engine::Color::White();
    return slider;
}

// A plain text that does not move, shown from the start; hiding it is left to the caller.
engine::SceneObject& BusyIndicator(engine::SceneObject& parent, const std::string& name, Box box) {
    engine::SceneObject& object = Area(parent, name, box);
    Label(object, "label", {}, "Checking…", 24, engine::TextAnchor::MiddleCenter, Palette::muted);
    return object;
}

}  // namespace game::scenes

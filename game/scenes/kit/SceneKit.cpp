#include "game/scenes/kit/SceneKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/audio/GameSounds.h"
#include "game/scenes/kit/FitTextToBox.h"

namespace game::scenes {

engine::SceneObject& Area(engine::SceneObject& parent, const std::string& name, Box box, float inset) {
    engine::SceneObject& child = parent.AddChild(name);
    engine::RectTransform& t = child.Transform();
    t.SetAnchors({box.xMin, box.yMin}, {box.xMax, box.yMax});
    t.pivot = {0.5f, 0.5f};
    t.SetOffsetMin({inset, inset});
    t.SetOffsetMax({-inset, -inset});
    return child;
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
    label.SetRaycastTarget(false);
    return label;
}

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
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    Fit(Label(object, "label", {0.04f, 0, 0.96f, 1}, text, 26, engine::TextAnchor::MiddleCenter,
              style == ButtonStyle::Secondary ? Palette::ink : Palette::paper, true),
        16)
        .wrap = false;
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

engine::InputField& AddInput(engine::SceneObject& parent, const std::string& name, Box box,
                             const std::string& placeholder) {
    engine::SceneObject& object = Area(parent, name, box);
    Fill(object, Palette::field, 14);
    engine::DropShadow& inner = object.AddComponent<engine::DropShadow>();
    inner.inset = true;
    inner.size = 8;
    inner.distance = 2;
    engine::Text& hint = Label(object, "placeholder", {0.04f, 0, 0.96f, 1}, placeholder, 28,
                               engine::TextAnchor::MiddleLeft, Palette::muted);
    hint.style.italic = true;
    engine::Text& text = Label(object, "text", {0.04f, 0, 0.96f, 1}, "", 30);
    text.wrap = false;
    engine::InputField& field = object.AddComponent<engine::InputField>();
    field.characterLimit = 40;
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    return field;
}

engine::Slider& AddSwitch(engine::SceneObject& parent, const std::string& name, Box box,
                          const std::string& handleName, const std::string& textName) {
    engine::SceneObject& object = Area(parent, name, box);
    // The slider's own rectangle takes the presses; the track is inset by half a handle so that
    // the handle's centre runs from one end of the track to the other.
    Fill(object, Palette::quiet.WithAlpha(0));
    engine::SceneObject& track = Area(object, "track");
    track.Transform().SetOffsetMin({24, 8});
    track.Transform().SetOffsetMax({-24, -8});
    Fill(track, Palette::quiet, 36).SetRaycastTarget(false);
    engine::SceneObject& handle = object.AddChild(handleName);
    handle.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    handle.Transform().sizeDelta = {96, 96};
    engine::Image& knob = Fill(handle, Palette::paper);
    knob.shape = engine::ImageShape::Ellipse;
    Shadow(handle, 10, 3);
    Label(handle, textName, {}, "A", 36, engine::TextAnchor::MiddleCenter, Palette::ink, true);
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    slider.SetRange(0, 1);
    slider.SetWholeNumbers(true);
    slider.SetHandle(&handle);
    slider.SetTargetGraphic(&knob);
    slider.colors.highlighted = engine::Color::White();
    return slider;
}

engine::SceneObject& BusyIndicator(engine::SceneObject& parent, const std::string& name, Box box) {
    engine::SceneObject& object = Area(parent, name, box);
    Label(object, "label", {}, "Checking…", 24, engine::TextAnchor::MiddleCenter, Palette::muted);
    return object;
}

}  // namespace game::scenes

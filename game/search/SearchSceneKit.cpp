/*
 * Builds the visual search screens out of a few nested helpers. Place sets the rectangle; Panel
 * adds a child with a rounded picture on top of that, and MakeButton and Field start from a Panel
 * and put Labels inside it. Each builder creates its object under the given parent and returns a
 * reference, so the caller can go on to configure it or add children.
 */
#include "game/search/SearchSceneKit.h"

namespace game::kit {

void Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform& rect = object.Transform();
    // Both anchors sit on the parent's centre, so the position is an offset from that centre and
    // sizeDelta is the full size, whatever the parent measures.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour) {
    engine::SceneObject& panel = parent.AddChild(name);
    Place(panel, position, size);
    engine::Image& image = panel.AddComponent<engine::Image>();
    image.SetRounded(12);
    image.SetColor(colour);
    return panel;
}

engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& group = parent.AddChild(name);
    // Filling the parent keeps the group's centre on the parent's, so children laid out with Place
    // land where they would without the group.
    group.Transform().Stretch();
    return group;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vec2 position, engine::Vec2 size, engine::TextAnchor alignment, engine::Color colour) {
    engine::SceneObject& object = parent.AddChild(name);
    Place(object, position, size);
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    label.SetColor(colour);
    return label;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           engine::Vec2 position, engine::Vec2 size, engine::Color colour) {
    engine::SceneObject& object = Panel(parent, name, position, size, colour);
    engine::Button& button = object.AddComponent<engine::Button>();
    // An empty text gives a button with no label child, for callers that put their own content
    // inside.
    if (!text.empty()) {
        engine::Text& label = Label(object, "label", text, 24, {0, 0}, size, engine::TextAnchor::MiddleCenter,
                                    engine::Color::White());
        label.style.bold = true;
        // The label covers the whole button, so it must not take pointer hits or it would stand
        // between the click and the button.
        label.SetRaycastTarget(false);
    }
    return button;
}

engine::InputField& Field(engine::SceneObject& parent, const std::string& name, const std::string& placeholder,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = Panel(parent, name, position, size, engine::Color::White());
    engine::InputField& field = object.AddComponent<engine::InputField>();
    // The text is 24 units narrower than the field and centred, which leaves 12 on each side: a
    // field 300 wide has a text 276 wide. The field must therefore be wider than 24.
    engine::Text& text = Label(object, "text", "", 28, {0, 0}, {size.x - 24, size.y}, engine::TextAnchor::MiddleLeft);
    // The hint has the same rectangle and alignment as the text, so typed characters appear where
    // the hint stood.
    engine::Text& hint = Label(object, "placeholder", placeholder, 24, {0, 0}, {size.x - 24, size.y},
                               engine::TextAnchor::MiddleLeft, QUIET);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    return field;
}

}  // namespace game::kit

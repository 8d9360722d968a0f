/*
 * Building blocks for the settings pages and overlays: a handler that calls the panel, a pinned
 * band, a slider, a dimmed card and two kinds of button. Each builder adds its objects under the
 * parent it is given and returns the part a caller goes on to fill or wire, except the press area,
 * which changes an existing object. Where several graphics overlap, one of them is chosen to take
 * the presses and the others are told to let them through.
 */
#include "game/scenes/settings/SettingsParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/kit/OverlayPause.h"
#include "framework/kit/ResponsiveUI.h"

namespace game::scenes::settings {

// The reference is captured by value and resolved again on each call, so a handler may outlive the
// panel and then does nothing.
std::function<void()> OnPanel(PanelRef panel, void (framework::CorvelSettingsPanel::*operation)()) {
    return [panel, operation] {
        if (framework::CorvelSettingsPanel* target = panel.Get()) (target->*operation)();
    };
}

engine::SceneObject& TopBand(engine::SceneObject& parent, const std::string& name, float top, float height,
                             float sideMargin) {
    engine::SceneObject& band = parent.AddChild(name);
    engine::RectTransform& t = band.Transform();
    t.SetAnchors({0, 1}, {1, 1});
    t.pivot = {0.5f, 1};
    // Both anchors lie on the parent's top edge, so offsets downwards are negative. With top 92
    // and height 64 the band spans -156 to -92.
    t.SetOffsetMin({sideMargin, -top - height});
    t.SetOffsetMax({-sideMargin, -top});
    return band;
}

engine::Slider& VolumeSlider(engine::SceneObject& parent, const std::string& name, Box box) {
    engine::SceneObject& object = Area(parent, name, box);
    // The slider's own rectangle takes the presses; the track is inset by half a handle so that
    // the handle's centre runs from one end of the track to the other.
    Fill(object, Palette::paper.WithAlpha(0));
    engine::SceneObject& track = Area(object, "track");
    track.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    // The track is 16 high around the middle line. Half of the 52-wide handle is 26, so an inset
    // of 28 keeps the handle 2 units inside the slider's rectangle at either end.
    track.Transform().SetOffsetMin({28, -8});
    track.Transform().SetOffsetMax({-28, 8});
    Fill(track, Palette::quiet, 8).SetRaycastTarget(false);
    engine::SceneObject& fillArea = Area(track, "fillArea");
    engine::SceneObject& fill = Area(fillArea, "fill");
    Fill(fill, Palette::primary, 8).SetRaycastTarget(false);
    engine::SceneObject& handle = track.AddChild("handle");
    handle.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    handle.Transform().sizeDelta = {52, 52};
    engine::Image& knob = Fill(handle, Palette::paper);
    knob.shape = engine::ImageShape::Ellipse;
    knob.SetRaycastTarget(false);
    Shadow(handle, 10, 3);
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    slider.SetRange(0, 1);
    // The handle and the fill must exist before the slider is given them, which is why the
    // component is added last.
    slider.SetHandle(&handle);
    slider.SetFill(&fill);
    slider.SetTargetGraphic(&knob);
    slider.colors.highlighted = engine::Color::White();
    return slider;
}

// The returned card is a child of the dim layer: to show or hide the whole overlay, switch the
// card's parent. The landscape box serves both as the first layout and as the landscape range, so
// the two agree.
engine::SceneObject& DimmedCard(engine::SceneObject& parent, const std::string& name, Box landscape, Box portrait) {
    engine::SceneObject& layer = Area(parent, name);
    layer.AddComponent<framework::OverlayPause>();
    // The dim layer takes the presses, so nothing behind the card can be pressed while it is up.
    Fill(layer, Palette::ink.WithAlpha(0.45f));
    engine::SceneObject& card = Area(layer, "card", landscape);
    Fill(card, Palette::paper, 24);
    Shadow(card, 24, 8, 0.25f);
    auto& responsive = card.AddComponent<framework::ResponsiveUI>();
    responsive.myLandscapeX = {landscape.xMin, landscape.xMax};
    responsive.myLandscapeY = {landscape.yMin, landscape.yMax};
    responsive.myPortraitX = {portrait.xMin, portrait.xMax};
    responsive.myPortraitY = {portrait.yMin, portrait.yMax};
    return card;
}

engine::Button& WarningButton(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text,
                              std::function<void()> onClick) {
    engine::Button& button = AddButton(parent, name, box, text, ButtonStyle::Primary, std::move(onClick));
    // Recolours the image of an ordinary primary button; without an image the button keeps the
    // primary look.
    if (auto* image = button.Object().GetComponent<engine::Image>()) image->SetColor(Palette::warning);
    return button;
}

void PressArea(engine::SceneObject& object, std::function<void()> onPress) {
    // An object that already has an image keeps it, and a bare one gets a transparent fill to
    // receive the presses.
    if (!object.GetComponent<engine::Image>()) Fill(object, Palette::paper.WithAlpha(0));
    object.AddComponent<engine::Button>().onClick.Subscribe(std::move(onPress));
}

}  // namespace game::scenes::settings

// The building blocks of the app's screens: one palette, and helpers that place panels, texts,
// buttons, input fields and switches by anchors (fractions of the parent), so that a screen
// holds from 800x600 to 2560x1440 in both orientations. Buttons are large touch targets.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class InputField;
class Slider;
}  // namespace engine

namespace game::scenes {

struct Palette {
    static constexpr engine::Color ink{0.13f, 0.15f, 0.16f, 1};
    static constexpr engine::Color muted{0.42f, 0.46f, 0.5f, 1};
    static constexpr engine::Color paper{1, 1, 1, 1};
    static constexpr engine::Color backdrop{0.93f, 0.94f, 0.95f, 1};
    static constexpr engine::Color field{0.95f, 0.96f, 0.97f, 1};
    static constexpr engine::Color primary{0.09f, 0.46f, 0.56f, 1};   // the entries' empty colour
    static constexpr engine::Color success{0.09f, 0.56f, 0.13f, 1};   // the entries' submitted colour
    static constexpr engine::Color quiet{0.86f, 0.89f, 0.91f, 1};
    static constexpr engine::Color warning{0.72f, 0.25f, 0.2f, 1};
    static constexpr engine::Color art{0.09f, 0.36f, 0.45f, 1};
    static constexpr engine::Color artLight{0.55f, 0.8f, 0.84f, 1};
    static constexpr engine::Color sun{0.98f, 0.76f, 0.3f, 1};
};

struct Box {
    float xMin = 0, yMin = 0, xMax = 1, yMax = 1;
};

enum class ButtonStyle { Primary, Secondary, Success };

// A child stretched over the box of its parent (fractions), with an inset in canvas units.
engine::SceneObject& Area(engine::SceneObject& parent, const std::string& name, Box box = {}, float inset = 0);
// A full-screen, opaque screen on the backdrop colour that covers the one it was opened from.
engine::SceneObject& Screen(engine::SceneObject& parent, const std::string& name);
// A child of a fixed size, placed from an anchor point of its parent (also its pivot).
engine::SceneObject& Pin(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text,
                    float size, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                    engine::Color colour = Palette::ink, bool bold = false);
// Lets a text shrink (down to minSize) so that it always fits its box.
engine::Text& Fit(engine::Text& text, float minSize);
engine::Image& Fill(engine::SceneObject& object, engine::Color colour, float cornerRadius = 0);
engine::Button& AddButton(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text,
                          ButtonStyle style, std::function<void()> onClick);
// A round "?" button in the top-right corner of a panel.
engine::Button& HelpButton(engine::SceneObject& panel, const std::string& name, std::function<void()> onClick);
// The labels of a row of buttons (made with AddButton) share one size, the one the longest fits
// at, so that none reads smaller than its neighbours; with LabelLines::Two a label may take two
// lines before it gets smaller.
enum class LabelLines { One, Two };
void ShareLabelSize(engine::SceneObject& row, const std::vector<engine::Button*>& buttons, LabelLines lines);
engine::InputField& AddInput(engine::SceneObject& parent, const std::string& name, Box box,
                             const std::string& placeholder);
// A two-position switch of a fixed size, centred in the box: the slider's track with the meaning
// of each end written at it, and the knob (with a text on it) that covers the chosen end.
engine::Slider& AddSwitch(engine::SceneObject& parent, const std::string& name, Box box,
                          const std::string& handleName, const std::string& textName,
                          const std::string& offText = "A", const std::string& onText = "B");
// A small spinner-like dot row shown while something is under way.
engine::SceneObject& BusyIndicator(engine::SceneObject& parent, const std::string& name, Box box);
// A soft shadow under a card or a button.
void Shadow(engine::SceneObject& object, float size, float distance, float alpha = 0.22f);

}  // namespace game::scenes

// Small builders for the visual search screens: panels, labels, buttons and fields placed on a
// 1280 x 720 reference canvas, in the colours of the app.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace game::kit {

inline constexpr engine::Color INK = engine::Color::FromRgba8(30, 41, 59);
inline constexpr engine::Color PANEL = engine::Color::FromRgba8(248, 250, 252);
inline constexpr engine::Color ACCENT = engine::Color::FromRgba8(37, 99, 235);
inline constexpr engine::Color PRESENT = engine::Color::FromRgba8(22, 163, 74);
inline constexpr engine::Color ABSENT = engine::Color::FromRgba8(220, 38, 38);
inline constexpr engine::Color QUIET = engine::Color::FromRgba8(100, 116, 139);

// Centred on the parent's centre at this offset, of this size.
void Place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size);
engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour);
// A full-size child with no picture, to group screens.
engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vec2 position, engine::Vec2 size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color colour = INK);
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           engine::Vec2 position, engine::Vec2 size, engine::Color colour = ACCENT);
engine::InputField& Field(engine::SceneObject& parent, const std::string& name, const std::string& placeholder,
                          engine::Vec2 position, engine::Vec2 size);

}  // namespace game::kit

// The "PatternRecognition" scene: the visual search experiment as a student meets it. The start
// screen offers the two ready-made experiments and the two kinds of design; then come the design
// screens with the saved-experiments list, the trial panel and the results chart, and a way back
// to the menu. The symbol and list-entry templates the scene copies are registered with it.
#pragma once

namespace engine {
class ObjectTemplates;
class Scene;
}  // namespace engine

namespace game::scenes {

inline constexpr const char* ALPHA_SYMBOL_TEMPLATE = "SearchAlphaSymbol";
inline constexpr const char* SHAPE_SYMBOL_TEMPLATE = "SearchShapeSymbol";
inline constexpr const char* SAVED_ENTRY_TEMPLATE = "SearchSavedEntry";

void RegisterPatternRecognitionTemplates(engine::ObjectTemplates& templates);
// Registers the templates with the current engine, then builds the scene.
void BuildPatternRecognitionScene(engine::Scene& scene);

}  // namespace game::scenes

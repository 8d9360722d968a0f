// The menu's information and leaderboard areas: a button for each on the menu's main panel, an
// information page per experiment in a few plain sentences, and a leaderboard page per
// experiment, each a scrolling list with one row per stored run (no limit on the rows), filled by
// MenuUI from the local results history when the menu opens.
#pragma once

namespace engine {
class ObjectTemplates;
class SceneObject;
}  // namespace engine

namespace game::scenes {

inline constexpr const char* LEADER_ROW_TEMPLATE = "MenuLeaderRow";

// Adds MenuUI to the menu's root canvas, both areas, and the two buttons that open them in
// buttonRow, a box of the main panel (which the areas cover while they are shown).
void AddMenuBoards(engine::SceneObject& canvas, engine::SceneObject& mainPanel, engine::SceneObject& buttonRow);
void RegisterMenuBoardTemplates(engine::ObjectTemplates& templates);
// The results history lives across scene loads; this makes the one instance when the app has
// none yet, so that the boards and the end-of-run pipeline always find it.
void EnsureResultsHistory();

}  // namespace game::scenes

// The menu's information and leaderboard areas. When the menu opens, every run of the three
// local histories becomes a row of its experiment's board, in the history's order (best first),
// with the player ID and the score to two decimals.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace game {

class MenuUI : public engine::Component {
public:
    static constexpr const char* NO_SCORE = "No score";
    // The name a row shows: the stored nickname, or for a run stored without one ("ID", or
    // nothing) "Player " and the start of this device's ID, a name a student can tell apart.
    static std::string ShownName(const std::string& stored);

    engine::Ref<engine::SceneObject> mainInfo;
    engine::Ref<engine::SceneObject> mainLeader;
    std::vector<engine::Ref<engine::SceneObject>> infoPanels;
    std::vector<engine::Ref<engine::SceneObject>> leaderPanels;
    std::string leaderItem = "LeaderItem";  // row template: first child the player, second the score
    engine::Ref<engine::SceneObject> patternBoard;
    engine::Ref<engine::SceneObject> stroopBoard;
    engine::Ref<engine::SceneObject> iatBoard;
    // The root canvas's main panel, which the two areas cover.
    engine::Ref<engine::SceneObject> mainPanel;

    void PopulateLeaderBoards();
    void ShowInfo();
    void HideInfo();
    void InfoPanel(int page);
    void ShowLeader();
    void HideLeader();
    void LeaderPanel(int page);

protected:
    void OnFirstFrame() override { PopulateLeaderBoards(); }

private:
    void AddRow(engine::SceneObject& board, const std::string& player, float score);
};

}  // namespace game

#include "game/results/MenuUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/results/PersistentData.h"
#include "game/results/ScoreText.h"
#include "game/search/SearchLabels.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void ShowPage(const std::vector<engine::Ref<engine::SceneObject>>& pages, int page) {
    for (const auto& panel : pages) SetShown(panel, false);
    if (page >= 0 && static_cast<std::size_t>(page) < pages.size()) SetShown(pages[static_cast<std::size_t>(page)], true);
}

}  // namespace

void MenuUI::PopulateLeaderBoards() {
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Warning("The leaderboards stay empty: there is no results history (PersistentData).");
        return;
    }
    if (patternBoard)
        for (const auto& entry : history->patternWrapper.myList) AddRow(*patternBoard, entry.playerID, entry.responseTime);
    if (stroopBoard)
        for (const auto& entry : history->stroopWrapper.myList) AddRow(*stroopBoard, entry.playerID, entry.responseTime);
    if (iatBoard)
        for (const auto& entry : history->iatWrapper.myList) AddRow(*iatBoard, entry.playerID, entry.dScore);
}

void MenuUI::AddRow(engine::SceneObject& board, const std::string& player, float score) {
    engine::SceneObject* row = engine::Engine::Current().Templates().Instantiate(leaderItem, &board);
    if (!row) return;
    row->SetAsLastSibling();
    if (row->ChildCount() < 2) {
        engine::Log::Warning("The leaderboard row template \"" + leaderItem + "\" needs two children (player, score).");
        return;
    }
    SetLabelText(*row->Child(0), player);
    SetLabelText(*row->Child(1), FormatScore(score));
}

void MenuUI::ShowInfo() {
    SetShown(mainInfo, true);
    SetShown(mainPanel, false);
}

void MenuUI::HideInfo() {
    SetShown(mainInfo, false);
    SetShown(mainPanel, true);
}

void MenuUI::InfoPanel(int page) { ShowPage(infoPanels, page); }

void MenuUI::ShowLeader() {
    SetShown(mainPanel, false);
    SetShown(mainLeader, true);
}

void MenuUI::HideLeader() {
    SetShown(mainPanel, true);
    SetShown(mainLeader, false);
}

void MenuUI::LeaderPanel(int page) { ShowPage(leaderPanels, page); }

}  // namespace game

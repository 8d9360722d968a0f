/*
 * Fills the menu's leaderboards from the local histories and switches its information and
 * leaderboard areas. The boards are filled once, on the first frame, by walking each history in
 * its stored order and adding a row per entry. Opening an area hides the main panels and closing
 * it brings them back, while the page inside an area is chosen separately.
 */
#include "game/results/MenuUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/kit/CorvelCanvas.h"
#include "game/results/PersistentData.h"
#include "game/ui/LabelText.h"
#include "game/ui/ScoreText.h"

#include <cctype>
#include <cmath>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// Hiding all pages first leaves at most one showing. A number outside the list, such as -1, closes
// them all; the sign is tested before the cast, which would turn -1 into a huge index.
void ShowPage(const std::vector<engine::Ref<engine::SceneObject>>& pages, int page) {
    for (const auto& panel : pages) SetShown(panel, false);
    if (page >= 0 && static_cast<std::size_t>(page) < pages.size()) SetShown(pages[static_cast<std::size_t>(page)], true);
}

// The root canvas's main panel (the settings button) goes with the menu's own: an open page has
// its back button where the settings button sits.
void SetMainPanels(const engine::Ref<engine::SceneObject>& menuPanel, bool shown) {
    SetShown(menuPanel, shown);
    if (framework::CorvelCanvas* root = framework::CorvelCanvas::instance.Get()) SetShown(root->mainPanel, shown);
}

}  // namespace

// Rows are added to what a board already holds, so a second call would list each run twice.
void MenuUI::PopulateLeaderBoards() {
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Warning("The leaderboards stay empty: there is no results history (PersistentData).");
        return;
    }
    // A board that is not set is skipped and the others are still filled.
    if (patternBoard)
        for (const auto& entry : history->patternWrapper.myList) AddRow(*patternBoard, entry.playerID, entry.responseTime);
    if (stroopBoard)
        for (const auto& entry : history->stroopWrapper.myList) AddRow(*stroopBoard, entry.playerID, entry.responseTime);
    if (iatBoard)
        for (const auto& entry : history->iatWrapper.myList) AddRow(*iatBoard, entry.playerID, entry.dScore);
}

std::string MenuUI::ShownName(const std::string& stored) {
    if (!stored.empty() && stored != PersistentData::NO_PLAYER_ID) return stored;
    std::string device = framework::PlayerInfo::GetDeviceID();
    // Only letters and digits stay, so a device ID of "3f-9Ac2" gives "Player 3f9A". The cast is
    // needed because isalnum is undefined for negative char values.
    std::erase_if(device, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return device.empty() ? "Player" : "Player " + device.substr(0, 4);
}

void MenuUI::AddRow(engine::SceneObject& board, const std::string& player, float score) {
    engine::SceneObject* row = GetEngine().Templates().Instantiate(leaderItem, &board);
    if (!row) return;
    // Each new row goes to the end, which keeps the board in the history's order.
    row->SetAsLastSibling();
    if (row->ChildCount() < 2) {
        engine::Log::Warning("The leaderboard row template \"" + leaderItem + "\" needs two children (player, score).");
        return;
    }
    SetLabelText(*row->Child(0), ShownName(player));
    // A run without a score (an IAT whose answers were too even to compare) shows no number.
    SetLabelText(*row->Child(1), std::isfinite(score) ? FormatScore(score) : NO_SCORE);
}

void MenuUI::ShowInfo() {
    SetShown(mainInfo, true);
    SetMainPanels(mainPanel, false);
}

void MenuUI::HideInfo() {
    SetShown(mainInfo, false);
    SetMainPanels(mainPanel, true);
}

// This only picks the page; ShowInfo makes the area around it visible.
void MenuUI::InfoPanel(int page) { ShowPage(infoPanels, page); }

void MenuUI::ShowLeader() {
    SetMainPanels(mainPanel, false);
    SetShown(mainLeader, true);
}

void MenuUI::HideLeader() {
    SetMainPanels(mainPanel, true);
    SetShown(mainLeader, false);
}

// The number is an index into leaderPanels, and the area itself is opened by ShowLeader.
void MenuUI::LeaderPanel(int page) { ShowPage(leaderPanels, page); }

}  // namespace game

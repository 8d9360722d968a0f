/*
 * Builds the information and leaderboard areas over the menu and hands their objects to one
 * MenuUI, which does the showing and hiding. AddMenuBoards is the way in: it registers the row
 * template, makes sure the results history exists, adds MenuUI to the canvas, then builds the two
 * opening buttons and both areas. While building, InfoArea and LeaderArea write their pages,
 * boards and root objects into MenuUI's fields. The position in PAGES ties a tab to its page, its
 * score heading and its board, so those lists must keep the same order.
 */
#include "game/scenes/menu/MenuBoards.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "game/results/MenuUI.h"
#include "game/results/PersistentData.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/menu/EmptyBoardHint.h"
#include "game/scenes/menu/TabMarker.h"

#include <functional>
#include <vector>

namespace game::scenes {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// The texts of one experiment. The tab name doubles as the heading of its information page, and
// the score text heads the right-hand column of its leaderboard.
struct Page {
    const char* tab;
    const char* info;
    const char* score;
};

// The order here is a contract: entry i supplies tab i, and pressing that tab passes i to
// InfoPanel or LeaderPanel. The boards array in LeaderArea follows the same order. The loops below
// run to 3, so a fourth entry would need them changed as well.
const Page PAGES[] = {
    {"Visual search",
     "You look for one symbol, the target, among other symbols and answer whether it is there. When the target "
     "differs from the rest in one simple way, such as an M among Os, it pops out: finding it takes about as long "
     "with 32 symbols as with 4. When it shares its parts with the rest, such as a T among Ls, you check the "
     "symbols one by one, and every extra symbol adds time.",
     "First answer, ms"},
    {"Stroop colours",
     "You name the colour of the ink a word is printed in. When the word names another colour, such as RED in "
     "blue ink, you are slower, because reading happens by itself and has to be held back. When the word is hard "
     "to read, for example upside down, the clash gets weaker.",
     "First answer, ms"},
    {"Word pairs (IAT)",
     "You sort words into groups as fast as you can, with two groups sharing a key. Groups that your mind links "
     "closely are quicker to sort together than groups it does not link. The D score shows the difference: near "
     "zero means no difference, and the further from zero, the stronger the link one way or the other.",
     "D score"},
};

// Calls an operation of the menu's MenuUI, through a handle so that a late press does nothing.
std::function<void()> OnMenu(MenuUI& menu, std::function<void(MenuUI&)> operation) {
    engine::Ref<MenuUI> handle(&menu);
    return [handle, operation] {
        // The handle is asked at the moment of the press, not when the button is built, and gives
        // null once the menu is gone.
        if (MenuUI* live = handle.Get()) operation(*live);
    };
}

// Adds a button whose text may shrink down to size 16. It finds the text through the child named
// "label"; when there is no such child or it carries no Text, the button is returned as it was
// built.
engine::Button& FittedButton(SceneObject& parent, const std::string& name, Box box, const std::string& text,
                             ButtonStyle style, std::function<void()> onClick) {
    engine::Button& button = AddButton(parent, name, box, text, style, std::move(onClick));
    if (SceneObject* label = button.Object().FindChild("label"))
        if (auto* t = label->GetComponent<engine::Text>()) Fit(*t, 16);
    return button;
}

// Pinned below the top edge by canvas units, so that the row of profile buttons the menu keeps
// in the top-right corner never covers a title, in either orientation.
void TopBand(SceneObject& object, float top, float height, float sideInset) {
    engine::RectTransform& t = object.Transform();
    // Both anchors lie on the top edge of the parent, so the offsets count in canvas units from
    // there, downwards being negative. With top 96, height 60 and inset 20 the band runs from 96
    // to 156 units below the edge and stops 20 units short of each side.
    t.SetAnchors({0, 1}, {1, 1});
    t.SetOffsetMin({sideInset, -top - height});
    t.SetOffsetMax({-sideInset, -top});
}

// Distances from the top edge, which have to be changed together: the title takes 96 to 156, the
// tabs start at 168 and are 76 high, so they end at 244, and the pages begin at 262.
constexpr float TITLE_TOP = 96;
constexpr float TABS_TOP = 168;
constexpr float PAGE_TOP = 262;

// The frame shared by both areas: backdrop, title, and a Back button that runs the given close
// operation. The operation comes as a pointer to a MenuUI method, so one builder serves HideInfo
// and HideLeader alike.
SceneObject& AreaScreen(SceneObject& canvas, const std::string& name, const std::string& title, MenuUI& menu,
                        void (MenuUI::*close)()) {
    SceneObject& area = Area(canvas, name);
    Fill(area, Palette::backdrop);
    engine::Text& heading = Label(area, "title", {}, title, 38, TextAnchor::MiddleCenter, Palette::ink, true);
    TopBand(heading.Object(), TITLE_TOP, 60, 20);
    Fit(heading, 24);
    // The button's name depends on the area's name: "mainInfo" gives closeInfo and any other name
    // gives closeLeader. Renaming the information area without changing this test would give both
    // areas a closeLeader button.
    engine::Button& back = AddButton(area, name == "mainInfo" ? "closeInfo" : "closeLeader", {}, "Back",
                                     ButtonStyle::Secondary, OnMenu(menu, [close](MenuUI& m) { (m.*close)(); }));
    PressOnKey(back, engine::Key::Escape);
    engine::RectTransform& t = back.Object().Transform();
    // Anchor and pivot are both the top-left corner, so the button covers 12 to 132 units across
    // and 12 to 76 down, which ends above the title at 96.
    t.SetAnchors({0, 1}, {0, 1});
    t.pivot = {0, 1};
    t.anchoredPosition = {12, -12};
    t.sizeDelta = {120, 64};
    // An area starts hidden and the caller goes on adding tabs and pages to it in that state.
    area.SetActive(false);
    return area;
}

// The three tabs of an area; a tab shows its page and is marked while its page is open.
std::vector<TabMarker*> Tabs(SceneObject& area, const std::string& prefix, MenuUI& menu, void (MenuUI::*page)(int)) {
    SceneObject& row = Area(area, prefix + "Tabs");
    TopBand(row, TABS_TOP, 76, 24);
    // Handed back in tab order. The pages do not exist yet, so the caller must set the page of
    // each marker once it has built them.
    std::vector<TabMarker*> markers;
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        // Each tab takes a third of the row: tab 1 runs from about 0.33 to 0.67.
        const float from = static_cast<float>(i) / 3;
        engine::Button& button = AddButton(row, prefix + "Tab" + std::to_string(i), {from, 0, from + 1.0f / 3, 1},
                                           PAGES[i].tab, ButtonStyle::Primary,
                                           OnMenu(menu, [page, i](MenuUI& m) { (m.*page)(i); }));
        // Pulling the right edge in by 8 units leaves a gap before the next tab.
        button.Object().Transform().SetOffsetMax({-8, 0});
        markers.push_back(&button.Object().AddComponent<TabMarker>());
        buttons.push_back(&button);
    }
    // On a phone held upright a name takes two lines rather than shrinking out of reading.
    ShareLabelSize(row, buttons, LabelLines::Two);
    return markers;
}

// Pages of both areas get their place here, 24 units in from the sides and the bottom and PAGE_TOP
// below the top, so switching tabs swaps one page for another in the same spot.
SceneObject& PageArea(SceneObject& area, const std::string& name) {
    SceneObject& page = Area(area, name);
    page.Transform().SetOffsetMin({24, 24});
    page.Transform().SetOffsetMax({-24, -PAGE_TOP});
    return page;
}

void InfoArea(SceneObject& canvas, MenuUI& menu) {
    SceneObject& info = AreaScreen(canvas, "mainInfo", "How the experiments work", menu, &MenuUI::HideInfo);
    std::vector<TabMarker*> tabs = Tabs(info, "info", menu, &MenuUI::InfoPanel);
    for (int i = 0; i < 3; ++i) {
        SceneObject& page = PageArea(info, "infoPanels" + std::to_string(i));
        // Joins tab and page by index; without it the marker has no page to watch.
        tabs[static_cast<std::size_t>(i)]->page = &page;
        Fill(page, Palette::paper, 18);
        Label(page, "heading", {0.05f, 0.82f, 0.95f, 0.96f}, PAGES[i].tab, 32, TextAnchor::MiddleLeft, Palette::ink, true);
        // As large as the page allows: a tall screen gets larger type instead of an empty half.
        Fit(Label(page, "text", {0.05f, 0.04f, 0.95f, 0.8f}, PAGES[i].info, 34, TextAnchor::UpperLeft), 18);
        // Appended in tab order, because the tabs pass their index to InfoPanel.
        menu.infoPanels.emplace_back(&page);
    }
    menu.mainInfo = &info;
}

void LeaderArea(SceneObject& canvas, MenuUI& menu) {
    SceneObject& leader = AreaScreen(canvas, "mainLeader", "Leaderboards", menu, &MenuUI::HideLeader);
    std::vector<TabMarker*> tabs = Tabs(leader, "leader", menu, &MenuUI::LeaderPanel);
    // Addresses of MenuUI's own fields, so the loop can fill each with the board it builds. Their
    // order must match PAGES, or runs would be listed under the wrong tab and score heading.
    engine::Ref<SceneObject>* boards[] = {&menu.patternBoard, &menu.stroopBoard, &menu.iatBoard};
    const char* boardNames[] = {"patternBoard", "stroopBoard", "iatBoard"};
    for (int i = 0; i < 3; ++i) {
        SceneObject& page = PageArea(leader, "leaderPanels" + std::to_string(i));
        tabs[static_cast<std::size_t>(i)]->page = &page;
        SceneObject& headings = Area(page, "headings");
        TopBand(headings, 0, 40, 0);
        Label(headings, "playerHeading", {0.04f, 0, 0.6f, 1}, "Player", 22, TextAnchor::MiddleLeft, Palette::muted, true);
        Label(headings, "scoreHeading", {0.5f, 0, 0.96f, 1}, PAGES[i].score, 22, TextAnchor::MiddleRight,
              Palette::muted, true);
        SceneObject& viewport = Area(page, "scroll");
        // The headings take the top 40 units of the page, so starting the list at 48 leaves 8
        // units between them.
        viewport.Transform().SetOffsetMax({0, -48});
        Fill(viewport, Palette::quiet, 18);
        engine::Text& hint = Label(viewport, "emptyHint", {0.06f, 0.3f, 0.94f, 0.7f},
                                   "No runs on this device yet. Finish an experiment and it will be listed here.", 24,
                                   TextAnchor::MiddleCenter, Palette::muted);
        Fit(hint, 16);
        // The board and the hint are both children of the viewport. This keeps the hint out of the
        // board's vertical layout and out of its rows.
        SceneObject& board = viewport.AddChild(boardNames[i]);
        hint.Object().AddComponent<EmptyBoardHint>().board = &board;
        auto& layout = board.AddComponent<engine::VerticalLayout>();
        layout.spacing = 6;
        layout.paddingTop = 10;
        layout.paddingBottom = 10;
        layout.paddingLeft = 12;
        layout.paddingRight = 12;
        viewport.AddComponent<engine::ScrollView>().SetContent(&board);
        *boards[i] = &board;
        menu.leaderPanels.emplace_back(&page);
    }
    menu.mainLeader = &leader;
}

}  // namespace

void RegisterMenuBoardTemplates(engine::ObjectTemplates& templates) {
    templates.Register(LEADER_ROW_TEMPLATE, [](SceneObject& row) {
        row.Transform().sizeDelta = {600, 56};
        Fill(row, Palette::paper, 10);
        // The first child shows the player, the second the score.
        Fit(Label(row, "player", {0.03f, 0, 0.65f, 1}, "", 26, TextAnchor::MiddleLeft, Palette::ink), 16);
        // The score is aligned right and the name left, so their boxes can overlap between 0.6 and
        // 0.65 of the width.
        Label(row, "score", {0.6f, 0, 0.97f, 1}, "", 26, TextAnchor::MiddleRight, Palette::ink, true);
    });
}

void EnsureResultsHistory() {
    // The menu and the visual search scene both call this function, so whichever is built first
    // makes the history and later calls leave it alone.
    if (PersistentData::instance) return;
    engine::Engine& engine = engine::Engine::Current();
    engine.Scenes().PersistentScene().CreateRoot("PersistentData").AddComponent<PersistentData>();
}

// The order matters: the template is registered before MenuUI is given its name, and the history
// exists before MenuUI, which fills the boards from it, is added.
void AddMenuBoards(SceneObject& canvas, SceneObject& mainPanel, SceneObject& buttonRow) {
    RegisterMenuBoardTemplates(engine::Engine::Current().Templates());
    EnsureResultsHistory();
    auto& menu = canvas.AddComponent<MenuUI>();
    menu.leaderItem = LEADER_ROW_TEMPLATE;
    menu.mainPanel = &mainPanel;
    // The two buttons end at 0.49 and start at 0.51, which leaves a gap of 2% of the row between
    // them.
    FittedButton(buttonRow, "infoButton", {0.0f, 0.0f, 0.49f, 1.0f}, "How they work", ButtonStyle::Secondary,
                 OnMenu(menu, [](MenuUI& m) {
                     // Showing the area and then choosing page 0 makes it open on the first tab
                     // each time, whichever page was open when it was last closed.
                     m.ShowInfo();
                     m.InfoPanel(0);
                 }));
    FittedButton(buttonRow, "leaderButton", {0.51f, 0.0f, 1.0f, 1.0f}, "Leaderboards", ButtonStyle::Secondary,
                 OnMenu(menu, [](MenuUI& m) {
                     m.ShowLeader();
                     m.LeaderPanel(0);
                 }));
    InfoArea(canvas, menu);
    LeaderArea(canvas, menu);
}

}  // namespace game::scenes

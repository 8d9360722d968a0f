/*
 * Builds the menu scene in code. BuildMenuScene creates the results history, then a canvas whose
 * MenuUI gets handles to the panels, pages and boards as they are made; the rows come later, on
 * MenuUI's first frame. Buttons keep their work as a stored function: the experiment buttons load
 * a scene by name, the others call a MenuUI operation through a handle. One index per experiment
 * runs through the tables, pages and boards.
 */
#include "game/results/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "game/results/MenuUI.h"
#include "game/results/PersistentData.h"
#include "game/search/ButtonBinding.h"
#include "game/search/SearchSceneKit.h"

#include <functional>
#include <string>

namespace game {

using namespace kit;
using engine::SceneObject;
using engine::TextAnchor;

namespace {

// The four tables are read with the same index, so a new or moved experiment has to change in all
// of them, in the loops' count of 3 and in the order of boards below.
constexpr const char* EXPERIMENTS[] = {"Visual search", "Stroop", "Implicit association"};
constexpr const char* SCENES[] = {"PatternRecognition", "Stroop", "IAT"};
constexpr const char* INFO[] = {
    "Find the target among the other symbols and say whether it is there. When the target differs in one "
    "simple feature, it pops out and the number of symbols hardly matters. When you must check the symbols "
    "one by one, every extra symbol adds time.",
    "Name the ink colour of a colour word. When the word and its ink disagree, your brain has to hold back "
    "the reading first, and that takes longer. Turning the word upside down makes reading harder, so the "
    "clash gets weaker.",
    "Sort words into pairs of groups as fast as you can. Pairs that belong together in your mind are quicker "
    "to sort than pairs that do not. The D score shows how much quicker: below zero one way, above zero the "
    "other.",
};
constexpr const char* SCORES[] = {"First response (ms)", "First response (ms)", "D score"};

// A button of the menu that runs an action of the menu (or loads a scene).
class MenuAction : public engine::Component {
public:
    std::function<void()> action;
    // The action is read at the press, so Action can set it after the component has been added; an
    // empty one does nothing.
    void Run() {
        if (action) action();
    }

protected:
    void OnFirstFrame() override { BindClick(*this, &MenuAction::Run); }
};

void Action(engine::Button& button, std::function<void()> action) {
    button.Object().AddComponent<MenuAction>().action = std::move(action);
}

// Runs an operation of the scene's MenuUI when pressed, through a handle.
std::function<void()> OnMenu(MenuUI& menu, std::function<void(MenuUI&)> operation) {
    // The stored function may outlive the menu, so it keeps a handle and looks it up at each
    // press; once the menu is gone, the press does nothing.
    engine::Ref<MenuUI> handle(&menu);
    return [handle, operation] {
        if (MenuUI* live = handle.Get()) operation(*live);
    };
}

SceneObject& Area(SceneObject& canvas, const std::string& name, const std::string& title) {
    SceneObject& area = Group(canvas, name);
    area.AddComponent<engine::Image>().SetColor(PANEL);
    Label(area, "title", title, 40, {0, 300}, {900, 60}).style.bold = true;
    area.SetActive(false);
    return area;
}

}  // namespace

void RegisterMenuTemplates(engine::ObjectTemplates& templates) {
    // The name must equal MenuUI::leaderItem, which AddRow uses to instantiate a row.
    templates.Register("LeaderItem", [](SceneObject& row) {
        row.Transform().sizeDelta = {760, 48};
        row.AddComponent<engine::Image>().SetColor(engine::Color::White());
        // Player first, score second: AddRow fills the labels by child index, so swapping these
        // two lines would put each value in the other's label.
        Label(row, "player", "", 24, {-120, 0}, {480, 40}, TextAnchor::MiddleLeft);
        Label(row, "score", "", 24, {260, 0}, {200, 40}, TextAnchor::MiddleRight);
    });
}

void BuildMenuScene(engine::Scene& scene) {
    // The results history lives from the first menu on across every scene; a later menu's copy
    // sees the first one and removes itself.
    scene.CreateRoot("PersistentData").AddComponent<PersistentData>();
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::Image>().SetColor(engine::Color::FromRgba8(236, 239, 243));
    // MenuUI is added before the panels so that the buttons below can take a handle to it; it does
    // not read the boards until its first frame.
    auto& menu = canvas.AddComponent<MenuUI>();

    SceneObject& main = Group(canvas, "mainPanel");
    Label(main, "title", "mindlab", 56, {0, 270}, {800, 80}).style.bold = true;
    Label(main, "subtitle", "Three experiments on how we see, read and sort", 26, {0, 215}, {900, 40},
          TextAnchor::MiddleCenter, QUIET);
    for (int i = 0; i < 3; ++i) {
        // The button's function captures its own copy, since the press comes after this loop has
        // ended. Inside the loop the name hides the scene parameter.
        const std::string scene = SCENES[i];
        Action(MakeButton(main, "experiment" + std::to_string(i), EXPERIMENTS[i], {0, 110.0f - 100 * i}, {520, 80}),
               [scene] { engine::Engine::Current().Scenes().LoadScene(scene); });
    }
    // Page 0 is chosen on every opening, so the area does not come back on the page that was left
    // open.
    Action(MakeButton(main, "infoButton", "How they work", {-170, -250}, {300, 70}, INK),
           OnMenu(menu, [](MenuUI& m) { m.ShowInfo(); m.InfoPanel(0); }));
    Action(MakeButton(main, "leaderButton", "Leaderboards", {170, -250}, {300, 70}, INK),
           OnMenu(menu, [](MenuUI& m) { m.ShowLeader(); m.LeaderPanel(0); }));
    menu.mainPanel = &main;

    SceneObject& info = Area(canvas, "mainInfo", "How the experiments work");
    SceneObject& leader = Area(canvas, "mainLeader", "Leaderboards");
    // Addresses of the menu's own handles, so that the loop can fill them by index. The order has
    // to follow EXPERIMENTS, or runs would land under another experiment's tab.
    engine::Ref<SceneObject>* boards[] = {&menu.patternBoard, &menu.stroopBoard, &menu.iatBoard};
    for (int i = 0; i < 3; ++i) {
        const float tabX = -300.0f + 300 * i;
        Action(MakeButton(info, "infoTab" + std::to_string(i), EXPERIMENTS[i], {tabX, 220}, {280, 60}, ACCENT),
               OnMenu(menu, [i](MenuUI& m) { m.InfoPanel(i); }));
        SceneObject& page = Panel(info, "infoPage" + std::to_string(i), {0, -30}, {900, 380}, engine::Color::White());
        engine::Text& text = Label(page, "text", INFO[i], 28, {0, 0}, {820, 320}, TextAnchor::UpperLeft);
        text.wrap = true;
        // InfoPanel picks a page by its position in this list, so pages must be appended in tab
        // order.
        menu.infoPanels.emplace_back(&page);

        Action(MakeButton(leader, "leaderTab" + std::to_string(i), EXPERIMENTS[i], {tabX, 220}, {280, 60}, ACCENT),
               OnMenu(menu, [i](MenuUI& m) { m.LeaderPanel(i); }));
        SceneObject& page2 = Group(leader, "leaderPage" + std::to_string(i));
        Label(page2, "heading", "Player", 22, {-260, 160}, {300, 32}, TextAnchor::MiddleLeft, QUIET);
        Label(page2, "scoreHeading", SCORES[i], 22, {250, 160}, {300, 32}, TextAnchor::MiddleRight, QUIET);
        SceneObject& viewport = Panel(page2, "scroll", {0, -60}, {800, 400}, engine::Color::FromRgba8(226, 232, 240));
        SceneObject& board = viewport.AddChild("board");
        auto& layout = board.AddComponent<engine::VerticalLayout>();
        layout.spacing = 6;
        layout.paddingTop = 8;
        // The 800 wide viewport less 20 on both sides leaves 760, the width of a LeaderItem row.
        layout.paddingLeft = 20;
        layout.paddingRight = 20;
        viewport.AddComponent<engine::ScrollView>().SetContent(&board);
        *boards[i] = &board;
        menu.leaderPanels.emplace_back(&page2);
    }
    Action(MakeButton(info, "closeInfo", "Back", {-560, 300}, {120, 50}, QUIET), OnMenu(menu, [](MenuUI& m) { m.HideInfo(); }));
    Action(MakeButton(leader, "closeLeader", "Back", {-560, 300}, {120, 50}, QUIET),
           OnMenu(menu, [](MenuUI& m) { m.HideLeader(); }));
    menu.mainInfo = &info;
    menu.mainLeader = &leader;
}

}  // namespace game

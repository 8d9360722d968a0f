// Draws every panel of the start-up screen headless, in landscape and portrait and at the
// smallest and largest supported sizes, saves each picture (to $MINDLAB_TEST_SHOTS when set) and
// checks what matters in it: the card is on screen, the art sits on its side for the
// orientation, and the panel's title and buttons are drawn inside the screen.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/kit/SceneKit.h"
#include "tests/game/scenes/AppSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using fixture::AppSession;
using framework::StartUp;
using game::scenes::Palette;

std::filesystem::path ShotFolder() {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path folder = dir ? dir : (std::filesystem::path(::testing::TempDir()) / "startup-shots");
    std::filesystem::create_directories(folder);
    return folder;
}

struct Size {
    int width, height;
};

// Every text of the panel that shows lies within the screen.
void ExpectTextsOnScreen(engine::SceneObject& panel, Size size, const std::string& shot) {
    for (engine::Text* text : panel.GetComponentsInChildren<engine::Text>()) {
        if (text->Content().empty()) continue;
        const engine::Rect r = text->Object().Transform().WorldRect();
        EXPECT_GE(r.x, -1) << shot << " " << text->Object().Path();
        EXPECT_GE(r.y, -1) << shot << " " << text->Object().Path();
        EXPECT_LE(r.x + r.width, size.width + 1) << shot << " " << text->Object().Path();
        EXPECT_LE(r.y + r.height, size.height + 1) << shot << " " << text->Object().Path();
        // Text that wraps to more lines than its box holds runs out of it: every box holds its text.
        const engine::TextLayout& layout = text->Layout();
        EXPECT_LE(layout.height, text->Object().Transform().Size().y + 1) << shot << " " << text->Object().Path();
        // The text's wrapping measures words one by one and the drawn line can come out a few
        // per cent wider; the panel's padding takes that.
        EXPECT_LE(layout.width, text->Object().Transform().Size().x * 1.04f + 1) << shot << " " << text->Object().Path();
        EXPECT_GE(text->ResolvedFontSize(), 16) << shot << " " << text->Object().Path();
    }
}

void Shoot(AppSession& app, const std::string& name, Size size) {
    app.Seconds(0.3f);
    const std::string shot = name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    ASSERT_TRUE(app.Screen().SaveScreenshot((ShotFolder() / shot).string()));
    engine::ScreenPixels pixels = app.Screen().ReadScreen();
    const bool landscape = size.height < size.width;
    // The art half: right in landscape, top in portrait.
    const engine::Rect art = landscape ? engine::Rect{size.width * 0.6f, size.height * 0.1f, size.width * 0.3f, size.height * 0.2f}
                                       : engine::Rect{size.width * 0.1f, size.height * 0.55f, size.width * 0.2f, size.height * 0.1f};
    const engine::Rect info = landscape ? engine::Rect{size.width * 0.05f, size.height * 0.05f, size.width * 0.4f, size.height * 0.9f}
                                        : engine::Rect{size.width * 0.05f, size.height * 0.05f, size.width * 0.9f, size.height * 0.4f};
    EXPECT_TRUE(pixels.Contains(art, Palette::art)) << shot;
    EXPECT_TRUE(pixels.Contains(info, Palette::paper)) << shot;
    EXPECT_TRUE(pixels.Contains(info, Palette::ink, 0.12f)) << shot << ": no dark text on the card";
}

class StartUpScreens : public ::testing::TestWithParam<Size> {};

TEST_P(StartUpScreens, EveryPanelIsDrawnLegiblyOnItsCard) {
    const Size size = GetParam();
    fixture::Services services;
    support::TempDir data;
    AppSession app(data.Path(), size.width, size.height);
    StartUp& screen = *StartUp::instance;
    // The result panels as a student sees them after an answer.
    auto& classCode = *framework::ClassCodeHandler::instance;
    classCode.successText->SetText("ABC123");
    classCode.failText->SetText("ABC124");
    classCode.errorText->SetText("Class Not Found");
    auto& nickname = *framework::StudentIDHandler::instance;
    nickname.successText->SetText("sam");
    nickname.failText->SetText("----");
    nickname.errorText->SetText("Error: Inappropriate language detected.");
    app.Seconds(0.3f);
    for (const StartUp::ObjectRef& panel : screen.MainPanels()) {
        const std::string name = panel->Name();
        screen.CloseMainPanels();
        panel->SetActive(true);
        Shoot(app, name, size);
        ExpectTextsOnScreen(*panel, size, name);
    }
    screen.ShowClassPanel();
    for (const StartUp::ObjectRef* help : {&screen.webOneHelp, &screen.webTwoHelp, &screen.questionHelp,
                                           &screen.classHelp, &screen.playerHelp, &screen.splitHelp}) {
        screen.CloseHelp();
        screen.helpPanel->SetActive(true);
        (*help)->SetActive(true);
        app.Seconds(0.3f);
        const std::string shot = (*help)->Name() + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        ASSERT_TRUE(app.Screen().SaveScreenshot((ShotFolder() / shot).string()));
        ExpectTextsOnScreen(**help, size, shot);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartUpScreens,
                         ::testing::Values(Size{1280, 720}, Size{720, 1280}, Size{800, 600}, Size{600, 800},
                                           Size{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MenuScreens : public ::testing::TestWithParam<Size> {};

TEST_P(MenuScreens, TheSettingsButtonIsATouchTargetClearOfTheMenusOwnButtons) {
    const Size size = GetParam();
    fixture::Services services;
    support::TempDir data;
    {
        AppSession first(data.Path(), size.width, size.height);
        first.Engine().Prefs().SetInt("StartupComplete", 1);
    }
    AppSession app(data.Path(), size.width, size.height);
    ASSERT_TRUE(app.WaitFor([&] { return app.ActiveScene() == "Menu"; }));
    app.Seconds(0.5f);
    const std::string shot = "menu-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    ASSERT_TRUE(app.Screen().SaveScreenshot((ShotFolder() / shot).string()));
    const engine::Rect ours = app.Get("settingsButton").Transform().WorldRect();
    EXPECT_GE(ours.x, 0);
    EXPECT_LE(ours.x + ours.width, size.width);
    EXPECT_GE(ours.y, 0);
    EXPECT_GE(ours.width, 44);
    EXPECT_GE(ours.height, 44);
    for (engine::Button* button : app.Get("mainPanel").GetComponentsInChildren<engine::Button>())
        EXPECT_FALSE(Overlap(ours, button->Object().Transform().WorldRect())) << shot << " " << button->Object().Path();
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreens, ::testing::Values(Size{1280, 720}, Size{720, 1280}, Size{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

// Draws a screen with every widget headless and checks the pixels that matter.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>

namespace engine::testing {
namespace {

std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path base = dir ? dir : ::testing::TempDir();
    return (base / name).string();
}

TEST(Gallery, ButtonTextAndRichTextDrawWhereTheyAre) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& card = HeadlessScene::Place(canvas, "card", 640, 360, 900, 560);
    Image& cardImage = card.AddComponent<Image>();
    cardImage.SetRounded(24);
    cardImage.SetColor(Color::White());

    SceneObject& title = HeadlessScene::Place(card, "title", 450, 500, 800, 60);
    Text& titleText = title.AddComponent<Text>();
    titleText.SetText("Settings <color=red>red</color> <b>bold</b> <i>italic</i>");
    titleText.SetFontSize(36);

    SceneObject& button = HeadlessScene::Place(card, "okButton", 450, 120, 260, 72);
    Image& buttonImage = button.AddComponent<Image>();
    buttonImage.SetRounded(16);
    buttonImage.SetColor(Color{0.09f, 0.46f, 0.56f, 1});
    button.AddComponent<Button>();
    SceneObject& label = button.AddChild("label");
    label.Transform().Stretch();
    Text& labelText = label.AddComponent<Text>();
    labelText.SetText("OK");
    labelText.alignment = TextAnchor::MiddleCenter;
    labelText.SetColor(Color::White());
    labelText.SetFontSize(28);

    scene.engine.Step();
    ASSERT_TRUE(scene.display->SaveScreenshot(ShotPath("gallery.png")));

    Rect buttonRect = button.Transform().WorldRect();
    EXPECT_TRUE(ColorNear(scene.Pixel({buttonRect.x + 20, buttonRect.y + 20}), buttonImage.GetColor()));
    EXPECT_TRUE(ColorNear(scene.Pixel({10, 10}), Color::FromRgba8(236, 239, 243)));

    // The word in the colour tag is red on screen, and the words around it are not.
    ScreenPixels screen = scene.display->ReadScreen();
    Rect titleRect = title.Transform().WorldRect();
    const TextLayout& layout = titleText.Layout();
    const PlacedRun* red = nullptr;
    for (const PlacedRun& run : layout.runs)
        if (run.text == "red") red = &run;
    ASSERT_NE(red, nullptr);
    float top = titleRect.y + titleRect.height;
    Rect redArea{titleRect.x + red->x, top - 50, red->width, 50};
    Rect before{titleRect.x, top - 50, red->x - 4, 50};
    EXPECT_TRUE(screen.Contains(redArea, Color{1, 0, 0, 1}));
    EXPECT_FALSE(screen.Contains(before, Color{1, 0, 0, 1}));
    EXPECT_TRUE(screen.Contains(before, titleText.GetColor()));
}

}  // namespace
}  // namespace engine::testing

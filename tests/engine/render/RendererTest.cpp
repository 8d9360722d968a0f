// Drawing checked on the pixels: rotated and scaled shapes, sprites from PNG files, canvas-group
// fades, the quality levels, and the window backend drawing what the headless one draws.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/quality/QualitySettings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine::testing {
namespace {

const Color RED{1, 0, 0, 1};
const Color BACKGROUND = Color::FromRgba8(236, 239, 243);

TEST(Renderer, RotatedAndScaledImagesCoverTheirTurnedRectangle) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& bar = HeadlessScene::Place(canvas, "bar", 640, 360, 400, 20);
    bar.AddComponent<Image>().SetColor(RED);
    bar.Transform().rotation = 90;
    bar.Transform().scale = {0.5f, 1};
    scene.engine.Step();
    ScreenPixels screen = scene.display->ReadScreen();
    // Turned upright and halved along its length: 20 wide, 200 tall, centred.
    EXPECT_TRUE(ColorNear(screen.At(640, 360 + 90), RED));
    EXPECT_TRUE(ColorNear(screen.At(640, 360 - 90), RED));
    EXPECT_TRUE(ColorNear(screen.At(640 + 100, 360), BACKGROUND));
    EXPECT_TRUE(ColorNear(screen.At(640, 360 + 120), BACKGROUND));
}

// Round shapes come out smooth headless as in a window: wherever the rim crosses a row, the pixel
// there is partly covered, never a hard step from background to fill.
TEST(Renderer, CirclesHaveSmoothRims) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& disc = HeadlessScene::Place(canvas, "disc", 640, 360, 241, 241);
    Image& image = disc.AddComponent<Image>();
    image.SetColor(RED);
    image.shape = ImageShape::Ellipse;
    scene.engine.Step();
    ScreenPixels screen = scene.display->ReadScreen();
    int rows = 0, smooth = 0;
    for (int y = 360 - 100; y <= 360 + 100; y += 5, ++rows) {
        int x = 640 - 125;
        while (x < 640 && ColorNear(screen.At(x, y), BACKGROUND, 0.01f)) ++x;
        // The first pixel that is not background lies between the background and the red.
        if (!ColorNear(screen.At(x, y), RED, 0.04f)) ++smooth;
    }
    // A fan of triangles with a one-pixel feather meets about five rows in six softly.
    EXPECT_GE(smooth * 10, rows * 9) << smooth << " of " << rows << " rows meet the rim softly";
}

TEST(Renderer, SpritesFromPngAndCanvasGroupFades) {
    HeadlessScene scene;
    // Make a 2x1 PNG: a green pixel then a blue one.
    const unsigned char pixels[] = {0, 255, 0, 255, 0, 0, 255, 255};
    auto made = Sprite::FromPixels(2, 1, pixels);
    ASSERT_NE(nullptr, made);
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "two-pixels.png";
    ASSERT_TRUE(made->SavePng(file.string()));

    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& picture = HeadlessScene::Place(canvas, "picture", 300, 300, 200, 100);
    Image& image = picture.AddComponent<Image>();
    ASSERT_TRUE(image.LoadSprite(file.string()));
    EXPECT_EQ(image.GetSprite(), Sprite::Load(file.string())) << "one sprite per file";
    EXPECT_FALSE(Image().LoadSprite("no/such/file.png"));
    EXPECT_TRUE(scene.engine.Logs().Contains("no/such/file.png"));

    SceneObject& faded = HeadlessScene::Place(canvas, "faded", 800, 300, 100, 100);
    faded.AddComponent<Image>().SetColor(Color::Black());
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    scene.engine.Step();
    ScreenPixels screen = scene.display->ReadScreen();
    EXPECT_TRUE(ColorNear(screen.At(240, 300), Color{0, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(screen.At(360, 300), Color{0, 0, 1, 1}));
    EXPECT_TRUE(ColorNear(screen.At(800, 300), Color{BACKGROUND.r / 2, BACKGROUND.g / 2, BACKGROUND.b / 2, 1},
                          0.03f));
}

TEST(Renderer, LowQualityDrawsHardShadowsAndNoBlur) {
    for (int level : {QualitySettings::HIGH, QualitySettings::LOW}) {
        SCOPED_TRACE(level);
        HeadlessScene scene;
        QualitySettings::Of(scene.engine.Get()).SetQualityLevel(level, ExpensiveChanges::Apply);
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        SceneObject& card = HeadlessScene::Place(canvas, "card", 640, 360, 400, 200);  // y 260..460
        card.AddComponent<Image>().SetColor(Color::White());
        DropShadow& shadow = card.AddComponent<DropShadow>();
        shadow.size = 40;
        shadow.distance = 0;
        shadow.color = Color{0, 0, 0, 0.5f};
        scene.engine.Step();
        EXPECT_EQ(level == QualitySettings::HIGH, scene.display->GetRenderer().Settings().softShadows);
        ScreenPixels screen = scene.display->ReadScreen();
        // Beyond the card's edge a soft shadow fades out; a hard one stops at the edge.
        Color outside = screen.At(640, 470);
        if (level == QualitySettings::HIGH)
            EXPECT_LT(outside.r, BACKGROUND.r - 0.05f);
        else
            EXPECT_TRUE(ColorNear(outside, BACKGROUND));
        EXPECT_TRUE(ColorNear(screen.At(640, 360), Color::White()));
    }
}

TEST(Renderer, ABlurredBackdropFollowsWhatIsUnderIt) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& under = HeadlessScene::Place(canvas, "under", 640, 360, 600, 400);
    Image& colour = under.AddComponent<Image>();
    colour.SetColor(RED);
    HeadlessScene::Place(canvas, "blur", 640, 360, 300, 200).AddComponent<BlurBackdrop>();
    scene.engine.Step();
    scene.engine.Step();  // an unchanged backdrop draws from the blur it already made
    EXPECT_TRUE(ColorNear(scene.display->PixelAt(640, 360), RED, 0.05f));
    colour.SetColor(Color{0, 0, 1, 1});
    scene.engine.Step();
    EXPECT_TRUE(ColorNear(scene.display->PixelAt(640, 360), Color{0, 0, 1, 1}, 0.05f))
        << "a changed backdrop is blurred again";
}

TEST(Display, WindowDrawsTheSameAsHeadless) {
    // The dummy video driver gives a window without a screen, so this runs anywhere.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TestEngine engine;
    DisplayOptions options;
    options.mode = DisplayMode::Window;
    options.width = 640;
    options.height = 360;
    auto display = Display::Create(engine.Get(), options);
    ASSERT_NE(nullptr, display) << engine.Logs().Joined();
    EXPECT_EQ(Vec2(640, 360), display->ScreenSize());
    SceneObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    SceneObject& box = HeadlessScene::Place(root, "box", 100, 100, 50, 50);
    box.AddComponent<Image>().SetColor(RED);
    engine.Step();
    // The canvas is scaled for the smaller window: (100, 100) in canvas units is (50, 50) on screen.
    EXPECT_TRUE(ColorNear(display->PixelAt(50, 50), RED));
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "window.png";
    ASSERT_TRUE(display->SaveScreenshot(file.string()));
    auto saved = Sprite::Load(file.string());
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(640, saved->Width());
    EXPECT_EQ(360, saved->Height());
}

TEST(Display, ScreenshotToAFolderThatCannotBeMadeFailsWithAMessage) {
    HeadlessScene scene;
    scene.engine.Step();
    EXPECT_FALSE(scene.display->SaveScreenshot("/proc/no-such-dir/shot.png"));
    EXPECT_TRUE(scene.engine.Logs().Contains("shot.png"));
    EXPECT_EQ(nullptr, Display::Create(scene.engine.Get(), {DisplayMode::Headless, 0, 10}));
}

}  // namespace
}  // namespace engine::testing

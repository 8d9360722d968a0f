// Draws a screen with every widget headless and checks the pixels that matter.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/quality/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

#include <cstdlib>
#include <filesystem>

namespace engine::testing {
namespace {

// Screenshots go to the directory named by the environment variable, or to the temporary directory
// of gtest when it is not set. The directory is not created here.
std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path base = dir ? dir : ::testing::TempDir();
    return (base / name).string();
}

const Color INK = Color::FromRgba8(33, 37, 41);
const Color TEAL{0.09f, 0.46f, 0.56f, 1};
const Color TRACK = Color::FromRgba8(206, 212, 218);

// Places a text object with its centre at (x, y) in the parent. The label starts in INK; callers
// that want another colour or style change it through the returned reference.
Text& AddLabel(SceneObject& parent, const std::string& name, float x, float y, float w, float h,
               const std::string& text, float size, TextAnchor align = TextAnchor::MiddleLeft) {
    SceneObject& object = HeadlessScene::Place(parent, name, x, y, w, h);
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.alignment = align;
    label.SetColor(INK);
    return label;
}

// Every widget on one screen: a blurred backdrop, a card with a shadow, a title in rich text,
// buttons (one pressed, one disabled), a slider with a value on its handle, a toggle, an input
// field with focus, a list in a scroll view, a polygon and a toast.
struct Gallery {
    // Builds the whole screen in the given scene and keeps plain pointers into it, so the scene
    // must outlive the gallery. Positions are centres measured from the parent's lower-left
    // corner, and the numbers assume the default 1280 by 720 screen, whose middle is (640, 360).
    explicit Gallery(HeadlessScene& scene) {
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        SceneObject& stripes = HeadlessScene::Place(canvas, "stripes", 640, 360, 1280, 720);
        for (int i = 0; i < 8; ++i) {
            // Stripes are 80 wide with centres 160 apart, so stripe 0 covers 40 to 120 and stripe
            // 1 covers 200 to 280. The gaps leave sharp edges for the backdrop to blur.
            SceneObject& stripe =
                HeadlessScene::Place(stripes, "stripe" + std::to_string(i), 80 + i * 160, 360, 80, 720);
            stripe.AddComponent<Image>().SetColor(i % 2 ? Color::FromRgba8(120, 170, 200)
                                                        : Color::FromRgba8(240, 200, 120));
        }
        SceneObject& backdrop = HeadlessScene::Place(canvas, "backdrop", 640, 360, 1280, 720);
        backdrop.AddComponent<BlurBackdrop>().SetColor(Color{1, 1, 1, 1});
        backdrop.AddComponent<Image>().SetColor(Color{1, 1, 1, 0.35f});

        // The card's lower-left corner lies at (140, 60) on the canvas. A child at (150, 450),
        // such as the OK button, therefore has its centre at (290, 510).
        SceneObject& cardObject = HeadlessScene::Place(canvas, "card", 640, 360, 1000, 600);
        card = &cardObject;
        cardObject.AddComponent<Image>().SetRounded(28);
        DropShadow& shadow = cardObject.AddComponent<DropShadow>();
        shadow.size = 40;
        shadow.distance = 12;
        shadow.color = Color{0, 0, 0, 0.28f};

        title = &AddLabel(
            cardObject, "title", 500, 545, 920, 60,
            "Settings: <color=red>red</color>, <b>bold</b>, <i>italic</i> and <size=24>small</size>", 36);

        // The three buttons are 210 wide with centres 250 apart, which leaves 40 units between
        // neighbours.
        okButton = &MakeButton(cardObject, "okButton", 150, 450, "OK", TEAL);
        SceneObject& pressed = MakeButton(cardObject, "pressedButton", 400, 450, "Pressed", TEAL);
        // Holds the button in its pressed look without a pointer, so a still picture can show it.
        pressed.AddComponent<Inset>().alwaysOn = true;
        SceneObject& disabled = MakeButton(cardObject, "disabledButton", 650, 450, "Disabled", TEAL);
        disabled.GetComponent<Button>()->SetInteractable(false);

        SceneObject& sliderObject = HeadlessScene::Place(cardObject, "musicSlider", 250, 340, 360, 16);
        Image& track = sliderObject.AddComponent<Image>();
        track.SetRounded(8);
        track.SetColor(TRACK);
        SceneObject& fill = sliderObject.AddChild("fill");
        // The anchors span the left half of the track at full height. With a zero sizeDelta the
        // fill is exactly as large as that span.
        fill.Transform().anchorMin = {0, 0};
        fill.Transform().anchorMax = {0.5f, 1};
        fill.Transform().sizeDelta = {0, 0};
        Image& fillImage = fill.AddComponent<Image>();
        fillImage.SetRounded(8);
        fillImage.SetColor(TEAL);
        fillImage.SetRaycastTarget(false);
        SceneObject& handle = sliderObject.AddChild("handle");
        // Both anchors sit on the middle of the track's left edge, so sizeDelta is the real size.
        // At 56 high on a track of 16, the handle stands out 20 units above and below.
        handle.Transform().anchorMin = {0, 0.5f};
        handle.Transform().anchorMax = {0, 0.5f};
        handle.Transform().sizeDelta = {56, 56};
        Image& knob = handle.AddComponent<Image>();
        knob.shape = ImageShape::Ellipse;
        knob.SetColor(Color::White());
        handle.AddComponent<DropShadow>().size = 10;
        SceneObject& handleLabel = handle.AddChild("label");
        handleLabel.Transform().Stretch();
        Text& handleText = handleLabel.AddComponent<Text>();
        handleText.alignment = TextAnchor::MiddleCenter;
        handleText.SetFontSize(20);
        handleText.style.bold = true;
        handleText.SetColor(INK);
        slider = &sliderObject.AddComponent<Slider>();
        // The range is set before the value below, so 6 is taken within 0 to 10.
        slider->SetRange(0, 10);
        slider->SetWholeNumbers(true);
        slider->SetHandle(&handle);
        slider->SetFill(&fill);
        slider->colors.highlighted = Color::White();
        slider->SetTargetGraphic(&knob);
        // The callback must be in place before SetValue, because nothing else writes the number on
        // the handle. Capturing handleText by reference is valid after this constructor returns:
        // it refers to the Text component in the scene, not to a local object.
        slider->onValueChanged.Subscribe(
            [&handleText](float v) { handleText.SetText(std::to_string(static_cast<int>(v))); });
        slider->SetValue(6);

        SceneObject& toggleObject = HeadlessScene::Place(cardObject, "soundToggle", 520, 340, 44, 44);
        Image& box = toggleObject.AddComponent<Image>();
        box.SetRounded(10);
        box.SetColor(TEAL);
        SceneObject& check = HeadlessScene::Place(toggleObject, "check", 22, 22, 24, 24);
        Image& checkImage = check.AddComponent<Image>();
        checkImage.shape = ImageShape::Polygon;
        // Points are fractions of the rectangle with y going up. In this 24 by 24 box the lowest
        // point of the tick, (0.4, 0.05), lies 9.6 units from the left and 1.2 from the bottom.
        checkImage.polygon = {{0.0f, 0.55f}, {0.15f, 0.7f}, {0.4f, 0.4f},
                              {0.85f, 1.0f}, {1.0f, 0.85f}, {0.4f, 0.05f}};
        checkImage.SetRaycastTarget(false);
        toggle = &toggleObject.AddComponent<Toggle>();
        toggle->SetCheckGraphic(&checkImage);
        toggle->SetIsOn(true);
        AddLabel(cardObject, "toggleLabel", 660, 340, 200, 44, "Sound", 26);

        SceneObject& fieldObject = HeadlessScene::Place(cardObject, "classCodeInput", 250, 230, 360, 64);
        Image& fieldBack = fieldObject.AddComponent<Image>();
        fieldBack.SetRounded(12);
        fieldBack.SetColor(Color::FromRgba8(241, 243, 245));
        DropShadow& inner = fieldObject.AddComponent<DropShadow>();
        inner.inset = true;
        inner.size = 8;
        inner.distance = 2;
        // Placeholder and typed text share one rectangle, so the hint stands where the text will
        // appear. Its width of 320 in a field of 360 leaves 20 units free on each side.
        Text& placeholderText = AddLabel(fieldObject, "placeholder", 180, 32, 320, 64, "Class code", 26);
        placeholderText.SetColor(Color::FromRgba8(134, 142, 150));
        placeholderText.style.italic = true;
        Text& fieldText = AddLabel(fieldObject, "text", 180, 32, 320, 64, "", 26);
        field = &fieldObject.AddComponent<InputField>();
        // The field works on these two labels, so both are created before it is set up.
        field->SetTextComponent(&fieldText);
        field->SetPlaceholder(&placeholderText);

        SceneObject& listObject = HeadlessScene::Place(cardObject, "resultsList", 790, 175, 340, 230);
        Image& listBack = listObject.AddComponent<Image>();
        listBack.SetRounded(12);
        listBack.SetColor(Color::FromRgba8(248, 249, 250));
        list = &listObject.AddComponent<ScrollView>();
        SceneObject& content = listObject.AddChild("content");
        content.Transform().sizeDelta = {0, 10};
        VerticalLayout& layout = content.AddComponent<VerticalLayout>();
        layout.paddingLeft = layout.paddingRight = layout.paddingTop = layout.paddingBottom = 10;
        layout.spacing = 8;
        // Twelve rows of 44, eleven gaps of 8 and padding of 10 at both ends come to 636 units,
        // far more than the 230 of the view, so the list has rows that do not fit.
        for (int i = 0; i < 12; ++i) {
            SceneObject& row = content.AddChild("row" + std::to_string(i));
            row.Transform().sizeDelta = {0, 44};
            Image& rowBack = row.AddComponent<Image>();
            rowBack.SetRounded(8);
            rowBack.SetColor(i % 2 ? Color::FromRgba8(233, 236, 239) : Color::White());
            SceneObject& rowText = row.AddChild("label");
            rowText.Transform().Stretch(10);
            Text& t = rowText.AddComponent<Text>();
            // The times grow by 17 a row, from 400 ms for run 1 to 587 ms for run 12.
            t.SetText("Run " + std::to_string(i + 1) + "   <b>" + std::to_string(400 + 17 * i) + " ms</b>");
            t.SetFontSize(20);
            t.alignment = TextAnchor::MiddleLeft;
            t.SetColor(INK);
        }
        list->SetContent(&content);

        SceneObject& star = HeadlessScene::Place(cardObject, "star", 250, 110, 120, 120);
        star.Transform().rotation = 15;
        Image& starImage = star.AddComponent<Image>();
        starImage.shape = ImageShape::Polygon;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, start at the top and alternate between an outer
            // radius of 0.5 and an inner one of 0.2. Corner 0 is (0.5, 1.0) and corner 1 about
            // (0.38, 0.66).
            float angle = 3.14159265f / 2 + i * 3.14159265f / 5;
            float r = i % 2 ? 0.2f : 0.5f;
            starImage.polygon.push_back({0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle)});
        }
        starImage.SetColor(Color::FromRgba8(240, 160, 40));
        AddLabel(cardObject, "autoLabel", 520, 110, 260, 80, "Automatic size fits the box", 40).autoSize =
            true;

        // Unlike the widgets above, the toast is given no parent.
        Toast::Show("Saved <b>3</b> results");
    }

    // Makes a button of fixed size and returns its object, so the caller can add to it or disable
    // it. The label's centre (105, 32) is half of 210 by 64; change the size and these numbers
    // must follow.
    SceneObject& MakeButton(SceneObject& parent, const std::string& name, float x, float y,
                            const std::string& text, Color color) {
        SceneObject& object = HeadlessScene::Place(parent, name, x, y, 210, 64);
        Image& image = object.AddComponent<Image>();
        image.SetRounded(14);
        image.SetColor(color);
        object.AddComponent<Button>();
        DropShadow& shadow = object.AddComponent<DropShadow>();
        shadow.size = 12;
        shadow.distance = 4;
        Text& label = AddLabel(object, "label", 105, 32, 210, 64, text, 26, TextAnchor::MiddleCenter);
        label.SetColor(Color::White());
        return object;
    }

    // Filled in by the constructor and owned by the scene. Only widgets that a test may need to
    // reach have a pointer here.
    SceneObject* card = nullptr;
    Text* title = nullptr;
    SceneObject* okButton = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    InputField* field = nullptr;
    ScrollView* list = nullptr;
};

TEST(Gallery, EveryWidgetDrawsHeadless) {
    for (int level : {QualitySettings::HIGH, QualitySettings::LOW}) {
        HeadlessScene scene;
        // The level is set before the gallery is built, so every frame of this round is drawn with
        // it. Each round has a scene of its own, and nothing carries over from High to Low.
        QualitySettings::Of(scene.engine.Get()).SetQualityLevel(level, ExpensiveChanges::Apply);
        Gallery gallery(scene);
        // The field needs focus before the frames run, because queued text is handled while
        // stepping and has to find its way to this field.
        gallery.field->Focus();
        scene.display->Input().QueueText("7B-42");
        scene.engine.StepFrames(20);
        ASSERT_TRUE(scene.display->SaveScreenshot(
            ShotPath(level == QualitySettings::HIGH ? "gallery-high.png" : "gallery-low.png")));
        ScreenPixels screen = scene.display->ReadScreen();
        Rect ok = gallery.okButton->Transform().WorldRect();
        // Twelve pixels in from the left edge at half height is clear of the rounded corners,
        // which curve only near the top and bottom, and far from the white label in the middle.
        EXPECT_TRUE(ColorNear(screen.At(static_cast<int>(ok.x + 12), static_cast<int>(ok.Center().y)), TEAL));
        EXPECT_EQ("7B-42", gallery.field->GetText());
    }
}

TEST(Gallery, TiltedCardDrawsItsTextAndShadowTurned) {
    HeadlessScene scene;
    Gallery gallery(scene);
    // The card is turned after it is built, so its children have to follow through their parent's
    // transform. The frames stepped next draw the new pose.
    gallery.card->Transform().rotation = -10;
    gallery.card->Transform().scale = {1.05f, 1.05f};
    scene.engine.StepFrames(2);
    ASSERT_TRUE(scene.display->SaveScreenshot(ShotPath("gallery-tilted.png")));
    ScreenPixels screen = scene.display->ReadScreen();
    // The OK button turned with the card: its centre is still teal.
    Vec2 ok = HeadlessScene::CentreOf(*gallery.okButton);
    // Stepping 40 pixels left avoids the white letters. On a button tilted by 10 degrees that
    // strays only about 7 pixels from its long axis, well inside the scaled half height of about
    // 34. The wider tolerance allows more colour deviation than the default.
    EXPECT_TRUE(ColorNear(screen.At(static_cast<int>(ok.x) - 40, static_cast<int>(ok.y)), TEAL, 0.05f));
    // The title's ink is somewhere around the title's turned rectangle.
    EXPECT_TRUE(screen.Contains(gallery.title->Object().Transform().WorldRect(), INK, 0.1f));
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
    // Twenty pixels in from both edges is past the corner radius of 16 and still well away from
    // the centred label.
    EXPECT_TRUE(ColorNear(scene.Pixel({buttonRect.x + 20, buttonRect.y + 20}), buttonImage.GetColor()));
    // The card covers 190 to 1090 across and 80 to 640 up, so this pixel lies outside it and shows
    // the background.
    EXPECT_TRUE(ColorNear(scene.Pixel({10, 10}), Color::FromRgba8(236, 239, 243)));

    // The word in the colour tag is red on screen, and the words around it are not.
    ScreenPixels screen = scene.display->ReadScreen();
    Rect titleRect = title.Transform().WorldRect();
    const TextLayout& layout = titleText.Layout();
    // Points into the runs of the layout, so the text must not change while it is in use. It stays
    // null if no run reads exactly "red", and the assertion stops the test before it is
    // dereferenced.
    const PlacedRun* red = nullptr;
    for (const PlacedRun& run : layout.runs)
        if (run.text == "red") red = &run;
    ASSERT_NE(red, nullptr);
    // Screen y goes up, so the top edge is y plus height. The title spans 550 to 610, and both
    // areas cover its upper 50 units, from 560 to 610.
    float top = titleRect.y + titleRect.height;
    Rect redArea{titleRect.x + red->x, top - 50, red->width, 50};
    // Ends 4 units short of the red run, so soft edges of its first letter are not counted.
    Rect before{titleRect.x, top - 50, red->x - 4, 50};
    EXPECT_TRUE(screen.Contains(redArea, Color{1, 0, 0, 1}));
    EXPECT_FALSE(screen.Contains(before, Color{1, 0, 0, 1}));
    // Proves that ink was drawn in this area; without it, the check for no red would also pass on
    // an empty title.
    EXPECT_TRUE(screen.Contains(before, titleText.GetColor()));
}

}  // namespace
}  // namespace engine::testing

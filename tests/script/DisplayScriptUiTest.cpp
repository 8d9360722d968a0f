/*
 * Runs short scripts against a headless scene with a display and checks that their steps act as a
 * user's input would. The fixture builds a canvas whose button and input field both report to one
 * label, \"answer\". Run passes the script to a ScriptDriver with a DisplayScriptUi, the steps
 * trigger the callbacks, and expect-text reads the label back. Failures come out as a message
 * naming the script, the line and the step.
 */
#include "script/DisplayScriptUi.h"
#include "script/ScriptDriver.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/HeadlessScene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

using namespace engine;

namespace {

class DisplayScriptUiTest : public ::testing::Test {
protected:
    // Positions are given in the parent's own space: the button sits at the centre of a 1280 by
    // 720 screen, and \"shown\" at 200, 30 is the middle of its 400 by 60 input field. The
    // callbacks hold references to the label and the fixture, so both must live as long as clicks
    // can arrive.
    void SetUp() override {
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        SceneObject& button = engine::testing::HeadlessScene::Place(canvas, "questionYes", 640, 360, 240, 90);
        button.AddComponent<Image>().SetColor(Color::FromRgba8(40, 120, 200));
        Button& pressable = button.AddComponent<Button>();
        SceneObject& label = engine::testing::HeadlessScene::Place(canvas, "answer", 640, 200, 400, 60);
        Text& text = label.AddComponent<Text>();
        text.SetText("waiting");
        pressable.onClick.Subscribe([&text, this] { text.SetText(fmt::format("tapped {}", ++taps)); });
        // Switched off from the start, for the conditions on //hidden and for the tap that must be
        // refused.
        engine::testing::HeadlessScene::Place(canvas, "hidden", 100, 100, 50, 50).SetActive(false);
        SceneObject& input = engine::testing::HeadlessScene::Place(canvas, "classCodeInput", 640, 560, 400, 60);
        input.AddComponent<Image>();
        InputField& field = input.AddComponent<InputField>();
        Text& shown = engine::testing::HeadlessScene::Place(input, "shown", 200, 30, 380, 50).AddComponent<Text>();
        field.SetTextComponent(&shown);
        field.onEndEdit.Subscribe([&text](const std::string& code) { text.SetText("submitted " + code); });
    }

    // Each call makes a new driver, but the scene and the tap count carry over, so a second Run in
    // the same test sees what the first one changed.
    script::ScriptResult Run(const std::string& source) {
        script::DisplayScriptUi ui(scene.engine.Get(), *scene.display);
        script::ScriptDriver driver(scene.engine.Get(), &ui, folder);
        return driver.Run("ui.script", source);
    }

    engine::testing::HeadlessScene scene;
    // Starts at 0 in each test, because gtest builds a new fixture object for every one.
    int taps = 0;
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mindlab-ui-script-" + std::to_string(getpid()));
    // Removing a folder that was never made does nothing, so tests that write no files need no
    // special case.
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(DisplayScriptUiTest, TapReachesTheButtonAndExpectTextReadsTheLabel) {
    // The drag moves 5 pixels on a button 90 high, so it is released over the same button and
    // counts as a second press.
    auto result = Run(
        "frames 2\n"
        "expect-text //answer waiting\n"
        "tap //questionYes\n"
        "expect-text //answer \"tapped 1\"\n"
        "drag //questionYes 0 5 4\n"
        "expect-text //answer \"tapped 2\"\n");
    EXPECT_TRUE(result.passed) << result.message;
}

TEST_F(DisplayScriptUiTest, ConditionalStepsRunTheRestOfTheLineOnlyWhenTheConditionHolds) {
    auto result = Run(
        "if-text //answer waiting tap //questionYes\n"
        "if-text //answer waiting tap //questionYes\n"
        "expect-text //answer \"tapped 1\"\n"
        "if-active //hidden false if-text //answer \"tapped 1\" tap //questionYes\n"
        "if-active //hidden true tap //questionYes\n"
        "expect-text //answer \"tapped 2\"\n"
        "if-text //answer \"tapped 2\" expect-text //answer \"tapped 3\"\n");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, "ui.script:7: if-text: expect-text: expected text \"tapped 3\", found \"tapped 2\"")
        << "the step run by a condition fails as itself";
    EXPECT_EQ(taps, 2);
}

TEST_F(DisplayScriptUiTest, TypeAndReturnEndTheEditingOfAnInputField) {
    // Backspace takes the 2 off \"AB 12\", so Return submits \"AB 1\". The last line aims at an
    // object without an input field, and its message gives the full path, not the short one from
    // the script.
    auto result = Run(
        "type //classCodeInput \"AB 12\"\n"
        "expect-text //classCodeInput \"AB 12\"\n"
        "key Backspace\n"
        "key Return\n"
        "expect-text //answer \"submitted AB 1\"\n"
        "type //questionYes x\n");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.message, "ui.script:6: type: Canvas/questionYes has no input field to type into");
}

// A key step is what a keyboard sends: the key, then the character it types, then the key's release.
TEST_F(DisplayScriptUiTest, AKeyTypesItsLetterAsAKeyboardDoes) {
    std::vector<std::string> seen;
    auto& recorder = scene.engine.CreateObject("recorder");
    // Notes the input events of each frame in the order the engine delivers them. The vector
    // belongs to the test, and the component only points to it.
    struct Recorder : engine::Component {
        std::vector<std::string>* seen = nullptr;
        void OnFrame() override {
            for (const auto& event : engine::InputState::Current().Events()) {
                const engine::KeyboardEvent& key = event.keyboard;
                // Typed text arrives with the same event kind as a key press, so isText has to be
                // tested first or the character would be noted as a key going down.
                if (event.kind == engine::InputEventKind::Keyboard && key.isText) seen->push_back("text " + key.text);
                else if (event.kind == engine::InputEventKind::Keyboard) seen->push_back("down " + std::string(engine::KeyName(key.key)));
                else if (event.kind == engine::InputEventKind::KeyUp) seen->push_back("up " + std::string(engine::KeyName(key.key)));
            }
        }
    };
    recorder.AddComponent<Recorder>().seen = &seen;
    // The field is still being edited after \"ab\", so the C key adds its letter to the end and
    // gives \"abc\".
    auto result = Run("key E\nkey Return\ntype //classCodeInput ab\nkey C\nexpect-text //classCodeInput abc\n");
    ASSERT_TRUE(result.passed) << result.message;
    // The E key types a small e, while Return goes down and up without typing anything.
    const std::vector<std::string> expected{"down E", "text e", "up E", "down Return", "up Return"};
    // Later steps add more events, so only the first five are compared. This check has to stop the
    // test when there are fewer, or the range below would run past the end.
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), expected);
}

TEST_F(DisplayScriptUiTest, ScreenshotSavesWhatIsOnScreen) {
    // The relative path is resolved against the driver's folder, and the missing \"shots\" folder
    // has to be made on the way.
    auto result = Run("frames 2\nscreenshot shots/button.png\n");
    ASSERT_TRUE(result.passed) << result.message;
    std::string path = (folder / "shots/button.png").string();
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // Converting fixes the byte order as red, green, blue, alpha with four bytes to a pixel,
    // whatever format the file was loaded in. The offset below depends on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    // The button's centre, 360 from the bottom of a 720-high screen, is row 360 from the top.
    const Uint8* pixel = static_cast<const Uint8*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    // The colour is the one given to the button in SetUp, with 12 levels of leeway on each
    // channel.
    EXPECT_NEAR(pixel[0], 40, 12);
    EXPECT_NEAR(pixel[1], 120, 12);
    EXPECT_NEAR(pixel[2], 200, 12);
    // The conversion returns a new surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

TEST_F(DisplayScriptUiTest, UiStepsFailWithWhatWasWrong) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The cases share one scene, which works because none of them gets as far as changing the
    // label: it still reads \"waiting\" for each.
    const Case cases[] = {
        {"expect-text //answer done\n", "ui.script:1: expect-text: expected text \"done\", found \"waiting\""},
        {"expect-text //questionYes yes\n", "ui.script:1: expect-text: expected text \"yes\", found an object without"},
        {"tap //hidden\n", "ui.script:1: tap: Canvas/hidden is not active"},
        {"key Space\n", "ui.script:1: key: unknown key \"Space\""},
        {"drag //questionYes left 3\n", "ui.script:1: drag: expected pixel offsets DX DY"},
    };
    for (const Case& c : cases) {
        auto result = Run(c.script);
        EXPECT_FALSE(result.passed) << c.script;
        // Finding the text at position 0 makes this a check of the beginning only, so a case may
        // leave out the end of a long message.
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << result.message;
    }
}

}  // namespace

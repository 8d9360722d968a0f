// Widgets driven through the pointer and the keyboard as a person would: slider, toggle, input
// field, scroll view; and what they report for dumps.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/input/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// A slider from 0 to 10 on a track 400 wide, so 40 units of pointer travel make one unit of value.
// The subscription captures this, so an instance must not be copied or moved once built.
struct SliderScene {
    std::vector<float> changes;  // outlives the scene, whose teardown may still notify
    HeadlessScene scene;
    Slider* slider = nullptr;
    SceneObject* object = nullptr;

    SliderScene() {
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        object = &HeadlessScene::Place(canvas, "slider", 400, 300, 400, 20);  // x from 200 to 600
        object->AddComponent<Image>();
        SceneObject& handle = object->AddChild("handle");
        handle.Transform().sizeDelta = {30, 30};
        handle.AddComponent<Image>();
        // HandleText is expected to find this text, which sits on a child of the handle and not on
        // the handle itself.
        handle.AddChild("label").AddComponent<Text>();
        slider = &object->AddComponent<Slider>();
        slider->SetHandle(&handle);
        slider->SetRange(0, 10);
        // Subscribed after the range is set, so whatever the set-up reports stays out of changes.
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        scene.engine.Step();
    }
};

TEST(Slider, PressAndDragSetTheValueFromThePointer) {
    SliderScene s;
    // (300 - 200) / 400 is 0.25, and a quarter of the range 0 to 10 is 2.5.
    s.scene.display->Input().QueuePointerDown({300, 300});  // a quarter of the way
    s.scene.engine.Step();
    EXPECT_FLOAT_EQ(2.5f, s.slider->Value());
    s.scene.display->Input().QueuePointerMove({700, 305});  // past the end: clamped
    s.scene.engine.Step();
    s.scene.display->Input().QueuePointerUp({700, 305});
    s.scene.engine.Step();
    EXPECT_FLOAT_EQ(10, s.slider->Value());
    EXPECT_EQ((std::vector<float>{2.5f, 10}), s.changes);
    // The handle stops at the end of the track at 600 and does not follow the pointer to 700.
    EXPECT_NEAR(600, s.slider->Handle()->Transform().WorldPosition().x, 0.01f);
    EXPECT_NE(nullptr, s.slider->HandleText());
}

TEST(Slider, WholeNumbersRangeAndSilentSetting) {
    SliderScene s;
    s.slider->SetWholeNumbers(true);
    s.slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(3, s.slider->Value());
    // 7.6 becomes 8, so whole numbers come from rounding to the nearest and not from cutting off
    // the fraction.
    s.slider->SetValueWithoutNotify(7.6f);
    EXPECT_FLOAT_EQ(8, s.slider->Value());
    EXPECT_EQ((std::vector<float>{3}), s.changes) << "only the notifying set is reported";
    s.slider->SetValue(8);
    EXPECT_EQ(1u, s.changes.size()) << "no change, no notification";
    // Narrowing the range pulls the current 8 down to the new maximum.
    s.slider->SetRange(0, 5);
    EXPECT_FLOAT_EQ(5, s.slider->Value());
    s.slider->SetInteractable(false);
    // A press at x 210 is near the left end and would bring the value close to 0, so a value of 5
    // shows that the press was ignored.
    s.scene.Tap({210, 300});
    EXPECT_FLOAT_EQ(5, s.slider->Value());
}

TEST(Toggle, ClickFlipsItAndShowsTheCheckWhileOn) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& object = HeadlessScene::Place(canvas, "toggle", 100, 100, 40, 40);
    object.AddComponent<Image>();
    SceneObject& check = object.AddChild("check");
    Image& checkImage = check.AddComponent<Image>();
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetCheckGraphic(&checkImage);
    std::vector<bool> changes;
    toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    scene.engine.Step();
    EXPECT_FALSE(checkImage.Enabled());
    scene.Tap({100, 100});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(checkImage.Enabled());
    scene.Tap({100, 100});
    // The two taps left the toggle off, so this is a real change of state, and the list must still
    // hold just the two taps.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ((std::vector<bool>{true, false}), changes);
}

// The field covers x 250 to 550 and y 270 to 330, so a tap at (400, 300) lands on it. The
// callbacks capture this, so an instance must stay where it was built.
struct FieldScene {
    // Declared first so that they outlive the scene: tearing it down ends the editing.
    std::vector<std::string> ended;
    std::vector<std::string> changed;
    HeadlessScene scene;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Image* placeholder = nullptr;

    FieldScene() {
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        SceneObject& object = HeadlessScene::Place(canvas, "nameInput", 400, 300, 300, 60);
        object.AddComponent<Image>();
        SceneObject& text = object.AddChild("text");
        text.Transform().Stretch();
        shown = &text.AddComponent<Text>();
        placeholder = &object.AddChild("placeholder").AddComponent<Image>();
        field = &object.AddComponent<InputField>();
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
        field->onValueChanged.Subscribe([this](const std::string& t) { changed.push_back(t); });
        // A target to press that is not the field; its 50 by 50 area is centred on (100, 100).
        HeadlessScene::Place(canvas, "elsewhere", 100, 100, 50, 50).AddComponent<Image>();
        scene.engine.Step();
    }
};

TEST(InputField, TapFocusesAndTypedTextGoesIn) {
    FieldScene f;
    // Text typed without focus is dropped, not kept for later: it must not turn up in the field
    // after the tap below.
    f.scene.display->Input().QueueText("héllo");
    f.scene.engine.Step();
    EXPECT_EQ("", f.field->GetText()) << "no focus yet";
    f.scene.Tap({400, 300});
    EXPECT_TRUE(f.field->IsFocused());
    // The three inputs go into one frame and must be taken in the order queued: Backspace removes
    // the closing bracket, and the ö then follows the b. The é is two bytes in UTF-8 but counts as
    // one change.
    f.scene.display->Input().QueueText("Ché <b>");
    f.scene.display->Input().QueueKeyPress(Key::Backspace);
    f.scene.display->Input().QueueText("ö");
    f.scene.engine.Step();
    EXPECT_EQ("Ché <bö", f.field->GetText());
    EXPECT_EQ("Ché <bö", f.shown->Content());
    EXPECT_FALSE(f.shown->richText) << "what is typed is shown as typed";
    EXPECT_FALSE(f.placeholder->Enabled());
    EXPECT_EQ(9u, f.changed.size());  // seven characters, one Backspace, one more character
    EXPECT_TRUE(f.ended.empty());
}

TEST(InputField, ReturnKeypadEnterOrEscapeEndsEditingInThatFrame) {
    for (Key key : {Key::Return, Key::KeypadEnter, Key::Escape}) {
        SCOPED_TRACE(std::string(KeyName(key)));
        FieldScene f;
        f.field->Focus();
        // Text and key arrive in the same frame, so the field has to take in "ab" before the key
        // ends the editing. Escape reports the typed text just as the other two keys do.
        f.scene.display->Input().QueueText("ab");
        f.scene.display->Input().QueueKeyPress(key);
        f.scene.engine.Step();
        EXPECT_EQ(key != Key::Escape, f.scene.display->Input().ReturnWentDown());
        EXPECT_FALSE(f.field->IsFocused());
        EXPECT_EQ((std::vector<std::string>{"ab"}), f.ended);
        f.scene.engine.Step();
        EXPECT_FALSE(f.scene.display->Input().ReturnWentDown()) << "down for one frame only";
    }
}

TEST(InputField, TheFirstFieldOfAPanelTakesTheFocusWhenItOpensOnAKeyboardDevice) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "touch only");
        std::vector<std::string> log;
        HeadlessScene scene;
        scene.display->Router().SetKeyboardDevice(keyboard);
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        SceneObject& panel = HeadlessScene::Place(canvas, "panel", 640, 360, 600, 400);
        InputField* fields[2] = {};
        for (int i = 0; i < 2; ++i) {
            SceneObject& object = HeadlessScene::Place(panel, "field" + std::to_string(i), 300, 300 - 100 * i, 300, 60);
            object.AddComponent<Image>();
            fields[i] = &object.AddComponent<InputField>();
            // The index is captured by value because the callback runs after the loop has ended,
            // when the panel is hidden. The log is captured by reference, and is declared before
            // the scene so that it outlives it.
            fields[i]->onEndEdit.Subscribe([&log, i](const std::string&) { log.push_back("end" + std::to_string(i)); });
        }
        panel.SetActive(false);  // built hidden, as panels are
        scene.engine.Step();
        EXPECT_EQ(nullptr, scene.display->Router().Focused()) << "a hidden panel's field takes nothing";
        panel.SetActive(true);
        scene.engine.Step();
        EXPECT_EQ(keyboard, fields[0]->IsFocused());
        EXPECT_FALSE(fields[1]->IsFocused()) << "only the first field of the panel";
        // On the touch device nothing has the focus, so this text goes nowhere and the field stays
        // empty.
        scene.display->Input().QueueText("hi");
        scene.engine.Step();
        EXPECT_EQ(keyboard ? "hi" : "", fields[0]->GetText()) << "typing needs no tap first";
        // Hiding the panel must end the editing and clear the focus within this call, as no frame
        // is stepped before the checks.
        panel.SetActive(false);
        EXPECT_EQ(nullptr, scene.display->Router().Focused());
        EXPECT_EQ(keyboard ? std::vector<std::string>{"end0"} : std::vector<std::string>{}, log);
    }
}

TEST(InputField, PressElsewhereEndsEditingAndLimitsHold) {
    FieldScene f;
    f.field->characterLimit = 3;
    f.field->Focus();
    f.scene.display->Input().QueueText("abcdef");
    f.scene.engine.Step();
    EXPECT_EQ("abc", f.field->GetText());
    f.scene.Tap({100, 100});
    EXPECT_FALSE(f.field->IsFocused());
    EXPECT_EQ((std::vector<std::string>{"abc"}), f.ended);
    f.scene.display->Input().QueueKeyPress(Key::Backspace);
    f.scene.engine.Step();
    EXPECT_EQ("abc", f.field->GetText()) << "keys go nowhere without focus";
    // The limit of 3 holds for text set by code as well as for typed text; the z and the line
    // break are both past it.
    f.field->SetText("wxyz\n");
    EXPECT_EQ("wxy", f.field->GetText());

    f.field->SetInteractable(false);
    f.scene.Tap({400, 300});
    EXPECT_FALSE(f.field->IsFocused()) << "a field that cannot be used takes no focus";
    EXPECT_EQ(nullptr, f.scene.display->Router().Focused());
}

TEST(ScrollView, DragScrollsTheListWithinItsEnds) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    SceneObject& viewport = HeadlessScene::Place(canvas, "list", 400, 300, 300, 200);  // y 200..400
    viewport.AddComponent<Image>();
    ScrollView& view = viewport.AddComponent<ScrollView>();
    SceneObject& content = viewport.AddChild("content");
    VerticalLayout& layout = content.AddComponent<VerticalLayout>();
    layout.spacing = 10;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        SceneObject& row = content.AddChild("row" + std::to_string(i));
        row.Transform().sizeDelta = {0, 40};
        row.AddComponent<Image>();
        row.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    }
    view.SetContent(&content);
    scene.engine.Step();
    // Ten rows of 40 and nine gaps of 10 make 490; less the viewport's 200, that leaves 290 to
    // scroll.
    EXPECT_FLOAT_EQ(490, layout.ContentHeight());
    EXPECT_FLOAT_EQ(290, view.MaxScrollOffset());
    SceneObject* row0 = content.Child(0);
    EXPECT_NEAR(400, row0->Transform().WorldRect().Max().y, 0.01f);

    scene.display->Input().QueuePointerDown({400, 250});
    scene.engine.Step();
    // Dragging up by 100 scrolls by 100. The content moves with the pointer, so press and release
    // meet the same point of the content, and it is the distance travelled that must rule out a
    // click.
    scene.display->Input().QueuePointerMove({400, 350});
    scene.engine.Step();
    scene.display->Input().QueuePointerUp({400, 350});
    scene.engine.Step();
    EXPECT_FLOAT_EQ(100, view.ScrollOffset());
    EXPECT_EQ(0, clicks) << "a drag is not a click";

    // 1000 is held at the maximum of 290. At that offset the point at y 405 tested below is 5
    // above the viewport and 285 down the content, inside row5 at 250 to 290, so without the mask
    // it would hit that row.
    view.SetScrollOffset(1000);
    EXPECT_FLOAT_EQ(290, view.ScrollOffset());
    // A row scrolled out of the viewport cannot be hit through the mask.
    EXPECT_EQ(nullptr, InputRouter::Raycast({400, 405}));
    EXPECT_EQ(0.0f, view.VerticalNormalizedPosition());
}

TEST(Describe, WidgetsReportKindsTextsAndColours) {
    FieldScene f;
    f.field->SetText("7B");
    nlohmann::json fields;
    f.field->DescribeFields(fields);
    EXPECT_EQ("InputField", f.field->KindName());
    EXPECT_EQ("7B", fields["text"]);
    EXPECT_EQ(false, fields["focused"]);

    nlohmann::json textFields;
    // Alpha 0.5 times 255 is 127.5, which rounds up to 128, or 80 in hex.
    f.shown->SetColor(Color{1, 0, 0, 0.5f});
    f.shown->DescribeFields(textFields);
    EXPECT_EQ("7B", textFields["text"]);
    EXPECT_EQ("#FF000080", textFields["color"]);
    EXPECT_EQ(true, textFields["raycastTarget"]);
}

}  // namespace
}  // namespace engine::testing

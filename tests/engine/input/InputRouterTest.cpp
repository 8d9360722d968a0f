// Which widget the pointer reaches: overlapping widgets and canvases, presses, drags, releases and
// exits, and buttons that are not interactable; and a table of real event sequences across the
// widgets that take presses, drags and clicks.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/input/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Logs every pointer event it gets, prefixed with its object's name.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerExitHandler,
                        public PointerClickHandler,
                        public DragHandler {
public:
    // Borrowed from the test and written through unchecked, so it must be set before the first
    // pointer event.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(const PointerEventData&) override { Add("drag"); }
    void OnEndDrag(const PointerEventData&) override { Add("end-drag"); }

private:
    void Add(const std::string& what) { log->push_back(Object().Name() + ":" + what); }
};

// Places a 200 by 80 button centred on (x, y) and counts its clicks into the caller's int. The int
// is captured by reference, so it must still be alive whenever a click can arrive.
SceneObject& AddButton(SceneObject& parent, const std::string& name, float x, float y, int& clicks) {
    SceneObject& object = HeadlessScene::Place(parent, name, x, y, 200, 80);
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    return object;
}

TEST(InputRouter, ClickGoesToTheTopMostTargetByCanvasOrderThenDrawingOrder) {
    // The lower order goes to canvas A, which is created first, and the upper one to B; the names
    // do not say which number is larger. The second case gives A 5 and B 1, so the first button
    // wins.
    struct Case {
        const char* name;
        int lowerCanvasOrder;
        int upperCanvasOrder;
        bool sameCanvas;
        const char* winner;
    };
    const Case cases[] = {
        {"later sibling on one canvas wins", 0, 0, true, "second"},
        {"higher sorting order wins", 5, 1, false, "first"},
        {"equal sorting order: later canvas wins", 0, 0, false, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScene scene;
        SceneObject& canvasA = scene.CreateCanvas("A", c.lowerCanvasOrder);
        // On a shared canvas upperCanvasOrder is not used and only the order of the siblings
        // decides.
        SceneObject& canvasB = c.sameCanvas ? canvasA : scene.CreateCanvas("B", c.upperCanvasOrder);
        int firstClicks = 0, secondClicks = 0;
        SceneObject& first = AddButton(canvasA, "first", 400, 300, firstClicks);
        AddButton(canvasB, "second", 450, 300, secondClicks);
        scene.engine.Step();
        // The first button spans x 300..500 and the second 350..550, so 440 lies in both and
        // exactly one of them may count the tap.
        scene.Tap({440 + 0.0f, 300});  // inside both
        EXPECT_EQ(std::string(c.winner) == "first" ? 1 : 0, firstClicks);
        EXPECT_EQ(std::string(c.winner) == "second" ? 1 : 0, secondClicks);
        // x 320 is left of the second button's edge at 350, so the first is hit here whichever
        // button won the tap.
        EXPECT_EQ(InputRouter::Raycast({320, 300}), &first);  // only the first covers this point
    }
}

// Both buttons cover the same rectangle and the counts run on through the whole test, so each
// check is on a total: the lower button has 0, then 1 once the upper one is hidden, then still 1.
TEST(InputRouter, NonInteractableAndHiddenWidgetsTakeNoClick) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    int lowerClicks = 0, upperClicks = 0;
    AddButton(canvas, "lower", 400, 300, lowerClicks);
    SceneObject& upper = AddButton(canvas, "upper", 400, 300, upperClicks);
    upper.GetComponent<Button>()->SetInteractable(false);
    scene.engine.Step();
    scene.Tap({400, 300});
    EXPECT_EQ(0, upperClicks);
    EXPECT_EQ(0, lowerClicks) << "a greyed-out button still covers what is under it";

    upper.SetActive(false);
    scene.Tap({400, 300});
    EXPECT_EQ(1, lowerClicks);

    // The group sits on the canvas, so it takes the buttons beneath it out of the pointer's reach.
    canvas.AddComponent<CanvasGroup>().blocksRaycasts = false;
    scene.Tap({400, 300});
    EXPECT_EQ(1, lowerClicks);
}

TEST(InputRouter, PressDragReleaseAndExitSequences) {
    struct Case {
        const char* name;
        // Added to the press point (300, 300) for both the move and the release. The card spans
        // 150..450 on each axis, so 60 ends inside at x 360 and 400 ends outside at x 700.
        Vec2 releaseOffset;
        std::vector<std::string> expected;
    };
    // A move of 3 is too short to start a drag, while 60 starts one and the card still gets its
    // click when released over itself. The drag ends after the pointer up and before the click.
    // When the pointer leaves, the exit comes before the drag begins, and the release still goes
    // to the card that took the press.
    const Case cases[] = {
        {"tap", {0, 0}, {"card:down", "card:up", "card:click", "card:exit"}},
        {"small move stays a tap", {3, 0}, {"card:down", "card:up", "card:click", "card:exit"}},
        {"drag inside", {60, 0},
         {"card:down", "card:begin-drag", "card:drag", "card:up", "card:end-drag", "card:click", "card:exit"}},
        {"drag out and release outside", {400, 0},
         {"card:down", "card:exit", "card:begin-drag", "card:drag", "card:up", "card:end-drag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScene scene;
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        SceneObject& card = HeadlessScene::Place(canvas, "card", 300, 300, 300, 300);
        card.AddComponent<Image>();
        std::vector<std::string> log;
        card.AddComponent<PointerRecorder>().log = &log;
        scene.engine.Step();
        Vec2 start{300, 300};
        scene.display->Input().QueuePointerDown(start);
        scene.engine.Step();
        scene.display->Input().QueuePointerMove(start + c.releaseOffset);
        scene.engine.Step();
        scene.display->Input().QueuePointerUp(start + c.releaseOffset);
        scene.engine.Step();
        EXPECT_EQ(c.expected, log);
    }
}

TEST(InputRouter, PressOnAChildReachesTheHandlerOnItsParent) {
    HeadlessScene scene;
    SceneObject& canvas = scene.CreateCanvas("Canvas");
    int clicks = 0;
    SceneObject& button = AddButton(canvas, "button", 400, 300, clicks);
    SceneObject& icon = HeadlessScene::Place(button, "icon", 100, 40, 40, 40);
    // An Image but no handler: the icon can be hit, yet it cannot take the press itself.
    icon.AddComponent<Image>();
    scene.engine.Step();
    // The raycast gives the topmost object under the point, not the one that handles the press;
    // the button is found from there.
    EXPECT_EQ(InputRouter::Raycast(HeadlessScene::CentreOf(icon)), &icon);
    scene.Tap(HeadlessScene::CentreOf(icon));
    EXPECT_EQ(1, clicks);
}

// Logs only what a card-like widget handles: press, drag and release, but no click.
class PressDragRecorder : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back("card:down"); }
    void OnDrag(const PointerEventData&) override { log->push_back("card:drag"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back("card:up"); }
};

// One screen with every kind of pressable widget side by side, each logging what it gets.
struct WidgetBoard {
    std::vector<std::string> log;  // outlives the scene, whose teardown may still notify
    HeadlessScene scene;
    Slider* slider = nullptr;
    ScrollView* list = nullptr;
    SceneObject* mover = nullptr;

    // Places the widgets so that no two of them overlap and a press belongs to one alone, then
    // runs a frame before a test queues its events.
    WidgetBoard() {
        SceneObject& canvas = scene.CreateCanvas("Canvas");
        Button& button = Add(HeadlessScene::Place(canvas, "button", 200, 600, 200, 80));
        Watch(button, "button");

        SceneObject& viewport = HeadlessScene::Place(canvas, "list", 640, 300, 300, 200);  // y 200..400
        viewport.AddComponent<Image>();
        list = &viewport.AddComponent<ScrollView>();
        SceneObject& content = viewport.AddChild("content");
        content.AddComponent<VerticalLayout>();
        // Eight rows of 100 in a viewport 200 tall leave room to scroll. At rest row0 covers y
        // 300..400 and row1 y 200..300, which the list cases rely on.
        for (int i = 0; i < 8; ++i) {
            SceneObject& row = content.AddChild("row" + std::to_string(i));
            row.Transform().sizeDelta = {0, 100};
            Watch(Add(row), "row" + std::to_string(i));
        }
        list->SetContent(&content);

        SceneObject& track = HeadlessScene::Place(canvas, "slider", 1000, 600, 200, 40);  // x 900..1100
        track.AddComponent<Image>();
        slider = &track.AddComponent<Slider>();
        // One unit is 20 px of track and values are rounded: x 1050 is 150 px in, or 7.5, and
        // gives 8; x 910 is 0.5 and gives 1; x 960 is exactly 3; x 1090 is 9.5 and gives 10.
        slider->SetRange(0, 10);
        slider->SetWholeNumbers(true);
        slider->onValueChanged.Subscribe([this](float v) { log.push_back("slider:" + std::to_string(int(v))); });
        slider->onPress.Subscribe([this] { log.push_back("slider:press"); });
        slider->onRelease.Subscribe([this] { log.push_back("slider:release"); });

        SceneObject& card = HeadlessScene::Place(canvas, "card", 1000, 200, 200, 200);
        card.AddComponent<Image>();
        card.AddComponent<PressDragRecorder>().log = &log;

        mover = &HeadlessScene::Place(canvas, "mover", 200, 200, 100, 100);
        Watch(Add(*mover), "mover");
        scene.engine.Step();
    }

    Button& Add(SceneObject& object) {
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
    // The callbacks hold this, so a board must stay where it was built. The name is captured by
    // value because the string passed in may be gone before an event fires.
    void Watch(Button& button, const std::string& name) {
        button.onClick.Subscribe([this, name] { log.push_back(name + ":click"); });
        button.onPress.Subscribe([this, name] { log.push_back(name + ":press"); });
        button.onRelease.Subscribe([this, name] { log.push_back(name + ":release"); });
    }
};

// A step of a sequence: a pointer event queued, or a frame run ('F'); 'W' moves the "mover"
// button 300 px to the right under a still pointer.
struct Step {
    char what;  // 'D' down, 'M' move, 'U' up, 'F' frame, 'W' widget moves away
    Vec2 at{0, 0};
};

TEST(InputRouter, RealEventSequencesReachTheWidgetsThatTakeThem) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
        // Cases that do not set it expect 0, so they also check that the list did not scroll.
        float scrolled = 0;
    };
    // Events queued between two 'F' steps are handled in one frame: the card's last move, to x
    // 1300 and past its edge at 1100, shares a frame with the release, and both arrive. The list
    // drag from y 350 to 450 scrolls the full 100, so the distance covered before the list took
    // over is not lost. The last two cases differ in what moved: if the pointer left the button
    // there is no click, if the button left the pointer there is.
    const Case cases[] = {
        {"press and release in one frame click a button",
         {{'D', {200, 600}}, {'U', {200, 600}}, {'F'}},
         {"button:press", "button:release", "button:click"}},
        {"press and release in one frame tap a slider",
         {{'D', {1050, 600}}, {'U', {1050, 600}}, {'F'}},
         {"slider:press", "slider:8", "slider:release"}},
        {"a drag of a slider keeps its press to the release",
         {{'D', {910, 600}}, {'F'}, {'M', {960, 600}}, {'F'}, {'M', {1090, 600}}, {'F'}, {'U', {1090, 600}}, {'F'}},
         {"slider:press", "slider:1", "slider:3", "slider:10", "slider:release"}},
        {"a drag of a card gets every move and the release",
         {{'D', {1000, 200}}, {'F'}, {'M', {1040, 200}}, {'F'}, {'M', {1300, 210}}, {'U', {1300, 210}}, {'F'}},
         {"card:down", "card:drag", "card:drag", "card:up"}},
        {"a list dragged under a button releases it and takes no click",
         {{'D', {640, 350}}, {'F'}, {'M', {640, 380}}, {'F'}, {'M', {640, 450}}, {'F'}, {'U', {640, 450}}, {'F'}},
         {"row0:press", "row0:release"},
         100},
        {"a press on a list row that stays still clicks the row",
         {{'D', {640, 250}}, {'F'}, {'M', {642, 251}}, {'U', {642, 251}}, {'F'}},
         {"row1:press", "row1:release", "row1:click"}},
        {"a pointer moved off a button and released there cancels its click",
         {{'D', {200, 600}}, {'F'}, {'M', {500, 650}}, {'F'}, {'U', {500, 650}}, {'F'}},
         {"button:press", "button:release"}},
        {"a button that moves away under a still finger is still tapped",
         {{'D', {200, 200}}, {'F'}, {'W'}, {'F'}, {'U', {200, 200}}, {'F'}},
         {"mover:press", "mover:release", "mover:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetBoard board;
        // Gives a known start without an entry in the log, which must hold only what the steps
        // cause.
        board.slider->SetValueWithoutNotify(0);
        for (const Step& step : c.steps) {
            InputState& input = board.scene.display->Input();
            switch (step.what) {
            case 'D': input.QueuePointerDown(step.at); break;
            case 'M': input.QueuePointerMove(step.at); break;
            case 'U': input.QueuePointerUp(step.at); break;
            // No pointer event is queued: the pointer stays at x 200 while the button goes from x
            // 150..250 to 450..550.
            case 'W': board.mover->Transform().anchoredPosition.x += 300; break;
            default: board.scene.engine.Step(); break;
            }
        }
        EXPECT_EQ(c.expected, board.log);
        EXPECT_FLOAT_EQ(c.scrolled, board.list->ScrollOffset());
        // Whatever path the sequence took, its release must leave neither the slider nor the
        // router holding a press.
        EXPECT_FALSE(board.slider->IsPressed());
        EXPECT_FALSE(board.scene.display->Router().IsPressed());
    }
}

}  // namespace
}  // namespace engine::testing

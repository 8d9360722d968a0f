// Which widget the pointer reaches: overlapping widgets and canvases, presses, drags, releases and
// exits, and buttons that are not interactable.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/input/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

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

SceneObject& AddButton(SceneObject& parent, const std::string& name, float x, float y, int& clicks) {
    SceneObject& object = HeadlessScene::Place(parent, name, x, y, 200, 80);
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    return object;
}

TEST(InputRouter, ClickGoesToTheTopMostTargetByCanvasOrderThenDrawingOrder) {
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
        SceneObject& canvasB = c.sameCanvas ? canvasA : scene.CreateCanvas("B", c.upperCanvasOrder);
        int firstClicks = 0, secondClicks = 0;
        SceneObject& first = AddButton(canvasA, "first", 400, 300, firstClicks);
        AddButton(canvasB, "second", 450, 300, secondClicks);
        scene.engine.Step();
        scene.Tap({440 + 0.0f, 300});  // inside both
        EXPECT_EQ(std::string(c.winner) == "first" ? 1 : 0, firstClicks);
        EXPECT_EQ(std::string(c.winner) == "second" ? 1 : 0, secondClicks);
        EXPECT_EQ(InputRouter::Raycast({320, 300}), &first);  // only the first covers this point
    }
}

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

    canvas.AddComponent<CanvasGroup>().blocksRaycasts = false;
    scene.Tap({400, 300});
    EXPECT_EQ(1, lowerClicks);
}

TEST(InputRouter, PressDragReleaseAndExitSequences) {
    struct Case {
        const char* name;
        Vec2 releaseOffset;
        std::vector<std::string> expected;
    };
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
    icon.AddComponent<Image>();
    scene.engine.Step();
    EXPECT_EQ(InputRouter::Raycast(HeadlessScene::CentreOf(icon)), &icon);
    scene.Tap(HeadlessScene::CentreOf(icon));
    EXPECT_EQ(1, clicks);
}

}  // namespace
}  // namespace engine::testing

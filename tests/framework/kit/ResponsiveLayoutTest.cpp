// Layout for both orientations: the orientation rule (a square screen is portrait), panels that
// re-anchor when the screen turns, text groups that keep one font size, and the root canvas that
// places the settings button on its first frame.
#include "framework/kit/CanvasResizeListener.h"
#include "framework/kit/CorvelCanvas.h"
#include "framework/kit/ResponsiveUI.h"
#include "framework/kit/TextAutoSizeController.h"
#include "framework/settings/CorvelSettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using framework::CanvasResizeListener;

// Holds a canvas with a resize listener on it. The members depend on their order: the engine comes
// first, then the display and the canvas that are made from it.
class ResponsiveLayout : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    std::unique_ptr<engine::Display> display = engine::Display::Create(test.Get());
    engine::SceneObject& canvas = test.CreateObject("canvas");

    ResponsiveLayout() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<CanvasResizeListener>();
    }

    // Makes a panel that fills the left half in landscape, and in portrait the full width of one
    // half of the height. The pairs are minimum and maximum anchors along one axis, so {0, 0.5}
    // for X ends at half the width.
    framework::ResponsiveUI& Responsive(const std::string& name) {
        engine::SceneObject& object = canvas.AddChild(name);
        // Open until the function returns, so the four anchor pairs are filled in before it
        // closes.
        engine::ConstructionScope scope(test->Lifecycles());
        auto& panel = object.AddComponent<framework::ResponsiveUI>();
        panel.myLandscapeX = {0, 0.5f};
        panel.myLandscapeY = {0, 1};
        panel.myPortraitX = {0, 1};
        panel.myPortraitY = {0.5f, 1};
        return panel;
    }

    // Makes a label with a fixed size of 30 in a box of the given width. Wrapping is off so that
    // the text has to fit on one line, and 8 to 60 bounds the size that automatic sizing may pick.
    engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float width) {
        engine::SceneObject& object = parent.AddChild(name);
        object.Transform().sizeDelta = {width, 60};
        auto& label = object.AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(30);
        label.wrap = false;
        label.minSize = 8;
        label.maxSize = 60;
        return label;
    }

    void Turn(int width, int height) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on with the old screen size.
        ASSERT_TRUE(display->Resize(width, height));
        test.StepFrames(3);
    }
};

TEST(OrientationRule, ASquareScreenIsPortraitAndOnlyAWideOneIsLandscape) {
    EXPECT_TRUE(CanvasResizeListener::IsLandscape({1280, 720}));
    EXPECT_FALSE(CanvasResizeListener::IsLandscape({900, 900}));
    EXPECT_FALSE(CanvasResizeListener::IsLandscape({720, 1280}));
}

TEST_F(ResponsiveLayout, TurningTheScreenReAnchorsEveryPanelAndLogsTheOrientation) {
    framework::ResponsiveUI& first = Responsive("first");
    framework::ResponsiveUI& second = Responsive("second");
    test.StepFrames(2);
    // Only anchorMax.x and anchorMin.y are checked because the other two anchors are the same in
    // both orientations and would prove nothing.
    for (auto* panel : {&first, &second}) {
        EXPECT_EQ(panel->myRect->anchorMax.x, 0.5f);
        EXPECT_EQ(panel->myRect->anchorMin.y, 0);
    }
    Turn(720, 1280);
    for (auto* panel : {&first, &second}) {
        EXPECT_EQ(panel->myRect->anchorMax.x, 1);
        EXPECT_EQ(panel->myRect->anchorMin.y, 0.5f);
    }
    EXPECT_TRUE(test.Logs().Contains("Screen: Portrait"));
    Turn(900, 900);
    EXPECT_EQ(first.myRect->anchorMin.y, 0.5f) << "a square screen lays out as portrait";
    Turn(1280, 720);
    EXPECT_EQ(second.myRect->anchorMax.x, 0.5f);
    // A disabled panel no longer follows.
    second.Object().SetActive(false);
    Turn(720, 1280);
    EXPECT_EQ(second.myRect->anchorMax.x, 0.5f);
    EXPECT_EQ(first.myRect->anchorMax.x, 1);
}

TEST_F(ResponsiveLayout, ATextGroupTakesTheSizeOfItsWidestLabelAgainAfterATurn) {
    engine::SceneObject& group = canvas.AddChild("group");
    group.Transform().Stretch();
    engine::Text& shortLabel = Label(group, "short", "Ok", 400);
    engine::Text& longLabel = Label(group, "long", "A much longer label", 400);
    engine::Text& alone = Label(canvas, "alone", "Alone", 300);
    framework::TextAutoSizeController* controller = nullptr;
    framework::TextAutoSizeController* single = nullptr;
    {
        // The label lists are filled inside the scope, so both controllers have their group before
        // it closes.
        engine::ConstructionScope scope(test->Lifecycles());
        controller = &group.AddComponent<framework::TextAutoSizeController>();
        controller->TextObjects = {shortLabel, longLabel};
        single = &alone.Object().AddComponent<framework::TextAutoSizeController>();
        single->TextObjects = {alone};
    }
    test.StepFrames(3);
    // The expected size is measured on the label itself instead of being written down, as it
    // depends on the font. Automatic sizing is on just long enough to read the size that fits the
    // 400 by 60 box. The long text needs the smaller size of the two, so it decides for the group.
    longLabel.autoSize = true;
    const float expected = longLabel.ResolvedFontSize();
    longLabel.autoSize = false;
    EXPECT_FLOAT_EQ(shortLabel.FontSize(), expected);
    EXPECT_FLOAT_EQ(longLabel.FontSize(), expected);
    EXPECT_FALSE(longLabel.autoSize) << "automatic sizing goes off again";
    alone.autoSize = true;
    const float own = alone.ResolvedFontSize();
    alone.autoSize = false;
    EXPECT_FLOAT_EQ(alone.FontSize(), own) << "a group of one takes its label's own automatic size";

    // The screen turns and the labels' box narrows: the group is sized afresh.
    longLabel.Object().Transform().sizeDelta = {200, 60};
    // Moves the short label off the group's earlier size, so the match below shows that the turn
    // made the controller write sizes again.
    shortLabel.SetFontSize(30);
    Turn(720, 1280);
    longLabel.autoSize = true;
    const float narrower = longLabel.ResolvedFontSize();
    longLabel.autoSize = false;
    // Half the width, 200 instead of 400, must give a smaller size. Otherwise the last check could
    // pass with the old value.
    EXPECT_LT(narrower, expected);
    EXPECT_FLOAT_EQ(shortLabel.FontSize(), narrower);
}

TEST_F(ResponsiveLayout, TheRootCanvasPlacesItsSettingsAreaOnItsFirstFrameOnly) {
    // A bare panel: the root canvas only asks whether one exists.
    test.CreateObject("settings").AddComponent<framework::CorvelSettingsPanel>();
    engine::SceneObject& root = test.CreateObject("root");
    root.AddComponent<engine::Canvas>();
    engine::SceneObject& mainPanel = root.AddChild("mainPanel");
    engine::SceneObject& area = mainPanel.AddChild("settingsRect");
    framework::CorvelCanvas* corvel = nullptr;
    {
        engine::ConstructionScope scope(test->Lifecycles());
        corvel = &root.AddComponent<framework::CorvelCanvas>();
    }
    // The test assigns none of these references: once the scope has closed, the canvas has
    // registered itself as the instance and found its panel and settings area among its children.
    EXPECT_EQ(framework::CorvelCanvas::instance.Get(), corvel);
    EXPECT_EQ(corvel->mainPanel.Get(), &mainPanel);
    EXPECT_EQ(corvel->settingsRect, &area.Transform());
    // The first frame applies the landscape anchors, with 0.98 as the upper edge.
    test.Step();
    EXPECT_EQ(area.Transform().anchorMin.x, 0.04f);
    EXPECT_EQ(area.Transform().anchorMax.y, 0.98f);
    Turn(720, 1280);
    EXPECT_EQ(area.Transform().anchorMax.y, 0.98f) << "placed on the first frame, not on a turn";
    // Only the explicit call takes up the portrait anchors: the upper edge goes from 0.98 to 0.96.
    corvel->RefreshLayout();
    EXPECT_EQ(area.Transform().anchorMax.x, 0.24f);
    EXPECT_EQ(area.Transform().anchorMax.y, 0.96f);
}

}  // namespace

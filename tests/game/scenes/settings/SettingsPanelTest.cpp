// The settings panel on its own: its objects found at their places, the tabs, the game's optional
// panels and credits, the hidden presses and the push display.
#include "tests/game/scenes/settings/SettingsPanelRig.h"

#include "tests/game/scenes/ScreenChecks.h"

#include "engine/ui/DropShadow.h"
#include "framework/kit/Card.h"
#include "framework/settings/CreditsContainer.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using fixture::SettingsPanelRig;
using framework::CorvelSettingsPanel;

// Calls the settings panel's methods directly and checks which of its objects show and what they
// say. The rig builds the panel and steps its first frame; templates, credits and build text are
// read from the data hub, so a test that needs them sets them in the rig's hook. After that a test
// opens the panel, changes tabs or presses buttons, and reads the result mostly at once. The push
// display runs on time, and there the test has to step the engine itself.
TEST(SettingsPanel, FindsEveryObjectAtItsPlaceAndOpensOnTheProductTab) {
    SettingsPanelRig rig;
    CorvelSettingsPanel& panel = rig.Panel();
    for (const auto* object : {&panel.settingsBlurPanel, &panel.debugPanel, &panel.pushDisplayPanel, &panel.settingsPanel,
                               &panel.resetPanel, &panel.loadingPanel, &panel.corvelPanel, &panel.creditsPanel,
                               &panel.creditsButton, &panel.additionalSettingsButton, &panel.howToPlayButton})
        EXPECT_TRUE(*object);
    EXPECT_TRUE(panel.musicSlider && panel.fxSlider && panel.graphicsSlider && panel.cardPanel && panel.myBlur);
    EXPECT_EQ(panel.versionText->Content(), "Version: " + rig.test->App().Version());
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.debugPanel));
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.pushDisplayPanel));

    // Makes the sound tab the last one chosen, so that landing on the product tab shows that
    // opening resets the choice.
    panel.ShowAudio();
    panel.ShowSettings();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.corvelPanel)) << "opening always lands on the product tab";
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.audioPanel));
    panel.ShowCredits();
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.creditsPanel));
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.corvelPanel));
    // The chosen tab's button takes the pressed colour and a lasting inset, and the others must
    // lose both, or two tabs would look chosen.
    EXPECT_EQ(panel.creditsButton->GetComponent<engine::Image>()->GetColor(), panel.buttonDownColour);
    EXPECT_TRUE(panel.creditsButton->GetComponent<engine::Inset>()->alwaysOn);
    EXPECT_EQ(panel.corvelButton->GetComponent<engine::Image>()->GetColor(), panel.buttonUpColour);
    EXPECT_FALSE(panel.corvelButton->GetComponent<engine::Inset>()->alwaysOn);
    panel.UpdateIdText();
    // No device ID is stored in the rig's new folder, so only the label remains. The text changes
    // when UpdateIdText is called again, not when the key is written.
    EXPECT_EQ(panel.idText->Content(), "ID: ");
    rig.Prefs().SetString("DeviceID", "abc");
    panel.UpdateIdText();
    EXPECT_EQ(panel.idText->Content(), "ID: abc");
    panel.HideSettings();
    EXPECT_FALSE(panel.IsOpen());
}

// The options, sound and about pages keep to the type scale in both orientations: every text fits
// its box at no less than the small size, and the page's heading keeps clear of the tab bar.
TEST(SettingsPanel, TheOptionsSoundAndAboutPagesReadAtTheTypeScaleInBothOrientations) {
    SettingsPanelRig rig;
    CorvelSettingsPanel& panel = rig.Panel();
    // Pairs the method that opens a page with the page itself, so that one loop can take all three
    // through the same checks.
    const struct {
        void (CorvelSettingsPanel::*show)();
        const engine::Ref<engine::SceneObject>* page;
    } pages[] = {{&CorvelSettingsPanel::ShowOptions, &panel.optionsPanel},
                 {&CorvelSettingsPanel::ShowAudio, &panel.audioPanel},
                 {&CorvelSettingsPanel::ShowAbout, &panel.aboutPanel}};
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        // The size changes before the panel opens, so each round checks a panel opened in that
        // orientation.
        ASSERT_TRUE(rig.display->Resize(width, height));
        panel.ShowSettings();
        rig.test.StepSeconds(2);  // the card has slid in
        const engine::Vec2 screen = rig.display->ScreenSize();
        for (const auto& page : pages) {
            (panel.*page.show)();
            // A step after the change of page lets its layout settle before texts and boxes are
            // measured.
            rig.test.Step();
            const std::string where = (*page.page)->Name() + " at " + std::to_string(width) + "x" + std::to_string(height);
            fixture::ExpectReadableTexts(**page.page, screen, where);
            const engine::Rect tabs = panel.optionsButton->Transform().WorldRect();
            engine::SceneObject* heading = (*page.page)->FindChild("heading");
            if (!heading) heading = (*page.page)->Child(0)->FindChild("heading");  // the about page's content
            ASSERT_TRUE(heading) << where;
            const engine::Rect title = heading->Transform().WorldRect();
            // The heading's y plus its height must end at least 16 before the tab bar's y: a
            // heading at 500 with a height of 40 ends at 540, so the bar may begin at 556 or
            // beyond.
            EXPECT_GE(tabs.y - (title.y + title.height), 16) << where << ": the heading keeps clear of the tab bar";
        }
    }
}

TEST(SettingsPanel, EmptyTemplatesKeepTheirButtonsHiddenAndEmptyCreditsKeepTheSceneText) {
    // Only the build text is set, to an empty one; the templates and the credits stay as the hub
    // has them by default.
    SettingsPanelRig rig([](framework::DataController& hub, auto&) { hub.corvelHash = ""; });
    CorvelSettingsPanel& panel = rig.Panel();
    panel.ShowSettings();
    // Checks each button's own flag: buttons on a page that is not open are hidden in the
    // hierarchy anyway, which would prove nothing.
    for (const auto* button : {&panel.additionalSettingsButton, &panel.additionalCreditsButton, &panel.howToPlayButton})
        EXPECT_FALSE((*button)->ActiveSelf());
    EXPECT_FALSE(panel.additionalSettingsPanel || panel.additionalCreditsPanel || panel.howToPlayPanel);
    EXPECT_NE(panel.creditsText->Content().find("SDL2"), std::string::npos);
    EXPECT_NE(panel.creditsText->Object().GetComponentInParent<framework::CreditsContainer>(), nullptr);
    EXPECT_EQ(panel.corvelBaseText->Content(), "") << "replaced even by an empty build text";
    panel.ShowHowToPlay();  // nothing to show: no crash, nothing shown
}

TEST(SettingsPanel, ConfiguredTemplatesGetHiddenInstancesThatTheirButtonsShowAndClosingHides) {
    // All of this must be in the hub before the panel's first frame, which the rig steps as soon
    // as the hook and the panel are done.
    SettingsPanelRig rig([](framework::DataController& hub, auto&) {
        hub.additionalSettingsPrefab = game::scenes::ADDITIONAL_SETTINGS_TEMPLATE;
        hub.additionalCreditsPrefab = game::scenes::ADDITIONAL_CREDITS_TEMPLATE;
        hub.howToPlayPrefab = game::scenes::HOW_TO_PLAY_TEMPLATE;
        hub.credits = "Made by our class";
        hub.corvelHash = "build 42";
    });
    CorvelSettingsPanel& panel = rig.Panel();
    panel.ShowSettings();
    ASSERT_TRUE(panel.additionalSettingsPanel && panel.additionalCreditsPanel && panel.howToPlayPanel);
    // The instance hangs directly under the panel's object and not under a tab's page.
    EXPECT_EQ(panel.howToPlayPanel->Parent(), &panel.Object());
    panel.ShowAbout();
    // Opening the page shows the button only; its panel waits for the press.
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.howToPlayButton));
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.howToPlayPanel));
    panel.ShowHowToPlay();
    panel.ShowAdditionalSettings();
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.howToPlayPanel));
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.additionalSettingsPanel));
    panel.HideSettings();
    // Their own flags must be off, not just their parent's, or they would be back as soon as the
    // settings are opened again.
    EXPECT_FALSE(panel.howToPlayPanel->ActiveSelf());
    EXPECT_FALSE(panel.additionalSettingsPanel->ActiveSelf());
    EXPECT_EQ(panel.creditsText->Content(), "Made by our class");
    EXPECT_EQ(panel.corvelBaseText->Content(), "build 42");
}

TEST(SettingsPanel, HiddenPressesInterruptedByATabChangeStartCountingFromZero) {
    SettingsPanelRig rig;
    CorvelSettingsPanel& panel = rig.Panel();
    panel.ShowSettings();
    // Counting from 1 gives one press fewer than needed: with seven needed, i runs from 1 to 6.
    for (int i = 1; i < CorvelSettingsPanel::HIDDEN_PRESS_COUNT; ++i) panel.PushPress();
    panel.ShowOptions();
    EXPECT_EQ(panel.pushTaps, 0);
    // Six more presses after the tab change. Had the first six still counted, the first of these
    // would have been the seventh and sent the push.
    for (int i = 1; i < CorvelSettingsPanel::HIDDEN_PRESS_COUNT; ++i) panel.PushPress();
    EXPECT_FALSE(rig.test.Logs().Contains("Starting the old push"));
    panel.PushPress();
    EXPECT_TRUE(rig.test.Logs().Contains("Starting the old push")) << "the seventh press in a row sends the test push";
    // The count returns to zero after the push, so the next one needs seven new presses.
    EXPECT_EQ(panel.pushTaps, 0);

    for (int i = 1; i < CorvelSettingsPanel::HIDDEN_PRESS_COUNT; ++i) panel.DebugPress();
    panel.ShowAudio();
    // Six presses, a change of tab and one more: this one counts as the first, not the seventh, so
    // the panel stays hidden.
    panel.DebugPress();
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.debugPanel));
    // With the single press above, these six make seven, and the panel opens.
    for (int i = 1; i < CorvelSettingsPanel::HIDDEN_PRESS_COUNT; ++i) panel.DebugPress();
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.debugPanel));
    EXPECT_NE(panel.debugPanel->GetComponentInChildren<engine::Text>()->Content(), "");
    // With the panel open, a single call is enough to hide it.
    panel.SecretDebug();
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.debugPanel));
}

TEST(SettingsPanel, OverlappingPushDisplaysEachHideThePanelWhenTheirEightSecondsEnd) {
    SettingsPanelRig rig;
    CorvelSettingsPanel& panel = rig.Panel();
    // The first display starts at 0 s and ends at 8 s. The second starts at 5 s and would end at
    // 13 s, but both use the same panel and neither knows of the other.
    CorvelSettingsPanel::StartPushDisplay();
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.pushDisplayPanel));
    EXPECT_EQ(panel.pushDisplayText->Content(), "Sending your results to your class…");
    rig.test.StepSeconds(5);
    panel.PushDisplay();
    // The second display blinks the panel off for a frame, then shows it again.
    rig.test.Step();
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.pushDisplayPanel));
    rig.test.StepFrames(2);
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.pushDisplayPanel));
    // Brings the time to about 7.85 s, just before the first display ends.
    rig.test.StepSeconds(2.8f);
    EXPECT_TRUE(SettingsPanelRig::Shown(panel.pushDisplayPanel));
    // At about 8.15 s the first display hides the panel, although the second still has almost 5 s
    // to go.
    rig.test.StepSeconds(0.3f);
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.pushDisplayPanel)) << "the first display's 8 s are over";
    // Passes 13 s, when the second display ends too. Hiding a panel that is already hidden must
    // change nothing.
    rig.test.StepSeconds(5.5f);
    EXPECT_FALSE(SettingsPanelRig::Shown(panel.pushDisplayPanel));
    EXPECT_EQ(panel.Object().ChildCount(), 4u);
}

}  // namespace

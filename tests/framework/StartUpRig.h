// A start-up screen with every object the framework's start-up parts hold, plain but real: the
// twenty main panels, the help overlay, the two cards, the three entries with their widgets and
// settings rows, the filter client, the identity, the platform checker and an upload hub, on a
// canvas of a headless display. The game's own start-up scene dresses the same structure up.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/base/GameSettings.h"
#include "framework/data/DataController.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/PlatformChecker.h"
#include "framework/identity/SplitTestHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/identity/UsefulAPIs.h"
#include "framework/kit/Card.h"
#include "framework/startup/StartUp.h"

#include <memory>
#include <string>

namespace fixture {

// Build the rig after the settings are installed, because the class entry reads its address from
// them. The constructor creates the display, the hub and the canvas with its components, then
// Build hangs the object tree below the canvas and fills the references that StartUp and the three
// entries hold. The panels start inactive, so a test sees only what the framework itself switches
// on.
class StartUpRig {
public:
    // Kept as a reference, so the engine must outlive the rig.
    engine::testing::TestEngine& test;
    std::unique_ptr<engine::Display> display;
    // These raw pointers refer to objects and components living in the scene; the rig owns only
    // the display. They are all set when the constructor returns.
    engine::SceneObject* canvas = nullptr;
    framework::StartUp* startUp = nullptr;
    framework::ClassCodeHandler* classCode = nullptr;
    framework::StudentIDHandler* nickname = nullptr;
    framework::SplitTestHandler* split = nullptr;
    framework::DataController* hub = nullptr;

    explicit StartUpRig(engine::testing::TestEngine& test, int width = 1280, int height = 720) : test(test) {
        engine::DisplayOptions options;
        options.width = width;
        options.height = height;
        display = engine::Display::Create(test.Get(), options);
        // Stays open until the constructor returns, so every component is added and has its
        // references filled within the same scope. Anything added to the set-up belongs inside it
        // too.
        engine::ConstructionScope scope(test->Lifecycles());
        engine::SceneObject& hubObject = test.CreateObject("hub");
        hub = &hubObject.AddComponent<framework::DataController>();
        hub->GAME_ID = "G7";
        hub->GAME_NAME = "mindlab";
        canvas = &test.CreateObject("startUpCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<framework::PlatformChecker>();
        canvas->AddComponent<framework::UsefulAPIs>();
        startUp = &canvas->AddComponent<framework::StartUp>();
        // Comes last because it works through canvas and startUp, which must be set by then.
        Build();
    }

    engine::SceneObject& Find(const std::string& path) const {
        // The search starts at the canvas. A missing object throws with its path, so a mistyped
        // path ends the test with a readable message instead of a null access.
        engine::SceneObject* found = canvas->FindPath(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    // The one main panel that is visible, or "" when none is.
    std::string VisiblePanel() const {
        std::string shown;
        // A panel counts only if its parents are active too, so the result is empty while
        // startUpPanel is off. Should two panels show at once, their names are joined, as in
        // "classPanel,loadingPanel", and a comparison with a single name fails.
        for (const auto& panel : startUp->MainPanels())
            if (panel && panel->ActiveInHierarchy()) shown += (shown.empty() ? "" : ",") + panel->Name();
        return shown;
    }

private:
    // The active flag is the child's own. A button created active under an inactive panel stays
    // hidden and appears together with that panel, without being switched on separately.
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, bool active = true) {
        engine::SceneObject& child = parent.AddChild(name);
        child.Transform().Stretch();
        child.SetActive(active);
        return child;
    }
    engine::Text& Label(engine::SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<engine::Text>();
    }

    // The order matters: later steps dereference references that earlier ones filled, first the
    // cards, then the main panels, then the help buttons and labels inside them, and the entries
    // at the end.
    void Build() {
        framework::StartUp& s = *startUp;
        engine::SceneObject& panel = Child(*canvas, "startUpPanel", false);
        s.startUpPanel = panel;
        s.foregroundPanel = Child(*canvas, "foregroundPanel", false);
        s.backgroundPanel = Child(*canvas, "backgroundPanel", false);
        s.myBlur = Child(panel, "myBlur").AddComponent<engine::BlurBackdrop>();
        engine::SceneObject& info = Child(panel, "infoCard");
        info.AddComponent<engine::Image>();
        info.AddComponent<engine::DropShadow>();
        s.infoCard = info.AddComponent<framework::Card>();
        s.infoRect = Child(info, "infoRect");
        s.artRect = Child(info, "artRect");
        s.iconRect = Child(info, "iconRect");
        engine::SceneObject& help = Child(panel, "helpPanel", false);
        s.helpPanel = help;
        s.helpRect = Child(help, "helpRect");
        // Reads helpRect back through the reference assigned just above, so the two lines cannot
        // be swapped.
        engine::SceneObject& helpCardObject = Child(*s.helpRect, "helpCard");
        helpCardObject.AddComponent<engine::Image>();
        s.helpCard = helpCardObject.AddComponent<framework::Card>();

        engine::SceneObject& area = *s.infoRect;
        // Pointers to StartUp's own reference fields, so the loop below writes straight into them.
        // The list runs parallel to names: index 3 creates the object "classPanel" under infoRect
        // and stores it in s.classPanel. A new panel needs an entry at the same position in both
        // lists and a higher loop bound.
        framework::StartUp::ObjectRef* panels[] = {&s.webWarningOne, &s.webWarningTwo, &s.classQuestion, &s.classPanel,
                                        &s.playerPanel,   &s.splitPanel,    &s.quitPanel,     &s.noClass,
                                        &s.noPlayer,      &s.classSuccess,  &s.playerSuccess, &s.splitSuccess,
                                        &s.classFail,     &s.playerFail,    &s.classReset,    &s.playerReset,
                                        &s.splitReset,    &s.prefillPanel,  &s.prefillComplete, &s.loadingPanel};
        const char* names[] = {"webWarningOne", "webWarningTwo", "classQuestion", "classPanel",   "playerPanel",
                               "splitPanel",    "quitPanel",     "noClass",       "noPlayer",     "classSuccess",
                               "playerSuccess", "splitSuccess",  "classFail",     "playerFail",   "classReset",
                               "playerReset",   "splitReset",    "prefillPanel",  "prefillComplete", "loadingPanel"};
        for (int i = 0; i < 20; ++i) *panels[i] = Child(area, names[i], false);

        // The six help texts sit in the help card, apart from the panels they explain, and start
        // inactive so that the framework picks the one to show.
        framework::StartUp::ObjectRef* helps[] = {&s.webOneHelp, &s.webTwoHelp, &s.questionHelp,
                                       &s.classHelp,  &s.playerHelp, &s.splitHelp};
        const char* helpNames[] = {"webOneHelp", "webTwoHelp", "questionHelp", "classHelp", "playerHelp", "splitHelp"};
        for (int i = 0; i < 6; ++i) *helps[i] = Child(helpCardObject, helpNames[i], false);
        framework::StartUp::ObjectRef* helpButtons[] = {&s.webOneHelpButton, &s.webTwoHelpButton, &s.questionHelpButton,
                                             &s.classHelpButton,  &s.playerHelpButton, &s.splitHelpButton};
        // Takes the addresses of the panels themselves, which exist only after the loop over the
        // twenty panels. Index 2 puts questionHelpButton into classQuestion. The buttons stay
        // active and so follow their panel's visibility.
        engine::SceneObject* helpButtonParents[] = {&*s.webWarningOne, &*s.webWarningTwo, &*s.classQuestion,
                                                    &*s.classPanel,    &*s.playerPanel,   &*s.splitPanel};
        const char* helpButtonNames[] = {"webOneHelpButton", "webTwoHelpButton", "questionHelpButton",
                                         "classHelpButton",  "playerHelpButton", "splitHelpButton"};
        for (int i = 0; i < 6; ++i) *helpButtons[i] = Child(*helpButtonParents[i], helpButtonNames[i]);
        s.classBackButton = Child(*s.classPanel, "classBackButton");
        s.classCancelButton = Child(*s.classPanel, "classCancelButton");
        s.playerSkipButton = Child(*s.playerPanel, "playerSkipButton");
        s.playerCancelButton = Child(*s.playerPanel, "playerCancelButton");
        s.gameNameQuestion = Label(*s.classQuestion, "gameNameQuestion");
        s.gameNameWeb = Label(*s.webWarningOne, "gameNameWeb");
        // The prefill texts come in two pairs: class and name on the panel shown as prefillPanel,
        // and their results on the separate prefillComplete.
        s.prefillClassText = Label(*s.prefillPanel, "prefillClassText");
        s.prefillNameText = Label(*s.prefillPanel, "prefillNameText");
        s.prefillClassResults = Label(*s.prefillComplete, "prefillClassResults");
        s.prefillNameResults = Label(*s.prefillComplete, "prefillNameResults");
        s.appleButton = Child(*s.webWarningOne, "appleButton").AddComponent<engine::Button>();
        s.googleButton = Child(*s.webWarningOne, "googleButton").AddComponent<engine::Button>();

        // Placed directly on the canvas, not under startUpPanel, so the rows do not depend on that
        // panel being active. They start hidden.
        engine::SceneObject& rows = Child(*canvas, "entrySettingsRows", false);
        // The entries are built last because they place their widgets into main panels created
        // above.
        classCode = &BuildClassEntry(rows);
        nickname = &BuildNicknameEntry(rows);
        split = &BuildSplitEntry(rows);
    }

    // Fills the widgets that the class and nickname entries have in common. It relies only on
    // equal field names, so the two handler types need no shared base here. The widgets are spread
    // over four parents: the entry panel, the success panel, the fail panel and the settings row.
    template <class Entry>
    void EntryWidgets(Entry& entry, engine::SceneObject& panel, engine::SceneObject& success, engine::SceneObject& fail,
                      engine::SceneObject& row) {
        entry.myBackground = panel.AddComponent<engine::Image>();
        // One object carries both the image and the button, so myButton and submitButton refer to
        // two components of the same thing.
        engine::SceneObject& submit = Child(panel, "submitButton");
        entry.myButton = submit.AddComponent<engine::Image>();
        entry.submitButton = submit.AddComponent<engine::Button>();
        entry.loading = Child(panel, "loading", false);
        entry.successText = Label(success, "successText");
        entry.failText = Label(fail, "failText");
        entry.errorText = Label(fail, "errorText");
        entry.settingsText = Label(row, "settingsText");
        entry.settingsTick = Child(row, "settingsTick");
        entry.resetButton = Child(row, "resetButton");
    }

    framework::ClassCodeHandler& BuildClassEntry(engine::SceneObject& rows) {
        auto& entry = canvas->AddComponent<framework::ClassCodeHandler>();
        // Read once while the rig is built. Settings that point at a test server must already be
        // installed; installing them later does not reach this entry through the rig.
        entry.codeURL = framework::GameSettings::Current().services.classRegisterUrl;
        entry.classCodeInput = Child(*startUp->classPanel, "classCodeInput").AddComponent<engine::InputField>();
        EntryWidgets(entry, *startUp->classPanel, *startUp->classSuccess, *startUp->classFail, Child(rows, "classCodeRow"));
        return entry;
    }

    framework::StudentIDHandler& BuildNicknameEntry(engine::SceneObject& rows) {
        auto& entry = canvas->AddComponent<framework::StudentIDHandler>();
        // The input has to exist on the panel in addition to the shared widgets, which do not
        // include one. Unlike the class entry, no address is set here.
        entry.studentIdInput = Child(*startUp->playerPanel, "studentIdInput").AddComponent<engine::InputField>();
        EntryWidgets(entry, *startUp->playerPanel, *startUp->playerSuccess, *startUp->playerFail,
                     Child(rows, "nicknameRow"));
        return entry;
    }

    framework::SplitTestHandler& BuildSplitEntry(engine::SceneObject& rows) {
        auto& entry = canvas->AddComponent<framework::SplitTestHandler>();
        // Uses AddChild directly because Child would stretch the slider over the whole panel. It
        // gets anchors at the panel's middle and a size of 200 by 60 instead, with a handle of 60
        // by 60.
        engine::SceneObject& sliderObject = startUp->splitPanel->AddChild("abSlider");
        sliderObject.Transform().anchorMin = {0.5f, 0.5f};
        sliderObject.Transform().anchorMax = {0.5f, 0.5f};
        sliderObject.Transform().sizeDelta = {200, 60};
        sliderObject.AddComponent<engine::Image>();
        auto& slider = sliderObject.AddComponent<engine::Slider>();
        // Keeps the slider on whole values, so the split entry never reads a fraction. The range
        // is left at the slider's own default.
        slider.SetWholeNumbers(true);
        engine::SceneObject& handle = sliderObject.AddChild("abHandle");
        handle.Transform().sizeDelta = {60, 60};
        entry.abHandle = handle.AddComponent<engine::Image>();
        slider.SetHandle(&handle);
        entry.abSlider = slider;
        // The label is a child of the handle, so it travels along when the handle moves.
        entry.abText = Label(handle, "abText");
        // Repeats by hand the three row widgets that EntryWidgets would set. The shared helper is
        // not used, since this entry gets a slider here and no submit button, loading sign or
        // result texts.
        engine::SceneObject& row = Child(rows, "splitRow");
        entry.settingsText = Label(row, "settingsText");
        entry.settingsTick = Child(row, "settingsTick");
        entry.resetButton = Child(row, "resetButton");
        return entry;
    }
};

}  // namespace fixture

// The start-up screen. On its first frame it decides whether the student goes through onboarding
// (question, class code, nickname) or straight on to the menu, and later in the run it is opened
// again to edit an entry, as a dismissible card or an unskippable one. The entries call back into
// it to move between panels; at most one main panel is visible at a time. Its object persists.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "framework/identity/PlatformChecker.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class BlurBackdrop;
class Button;
class Image;
class Text;
}  // namespace engine

namespace framework {

class Card;

// What the first frame does, and the lines it logs on the way.
struct StartUpDecision {
    enum class Action { GameStart, Question, AppleWarning, GoogleWarning };
    Action action = Action::Question;
    std::vector<std::string> logs;
};

class StartUp : public engine::Component {
public:
    static inline engine::Ref<StartUp> instance;
    static constexpr int MENU_SCENE = 1;
    static constexpr float CLOSE_WAIT = 0.1f;
    static constexpr float ART_OUT_SECONDS = 1.0f;

    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;

    ObjectRef startUpPanel, helpPanel, foregroundPanel, backgroundPanel;
    ObjectRef infoRect, artRect, helpRect, iconRect;
    ObjectRef webWarningOne, webWarningTwo, prefillPanel, prefillComplete, classQuestion;
    ObjectRef classPanel, playerPanel, splitPanel, quitPanel, noClass, noPlayer;
    ObjectRef classSuccess, playerSuccess, splitSuccess, classFail, playerFail;
    ObjectRef classReset, playerReset, splitReset, loadingPanel;
    engine::Ref<engine::Button> appleButton, googleButton;
    ImageRef gameSticker, gameLogo, gamePushLogo;
    TextRef gameNameWeb, gameNameQuestion;
    TextRef prefillClassText, prefillNameText, prefillClassResults, prefillNameResults;
    ObjectRef webOneHelp, webTwoHelp, questionHelp, classHelp, playerHelp, splitHelp;
    ObjectRef webOneHelpButton, webTwoHelpButton, questionHelpButton, classHelpButton, playerHelpButton,
        splitHelpButton;
    ObjectRef classBackButton, playerSkipButton, classCancelButton, playerCancelButton;
    engine::Ref<Card> infoCard, helpCard;
    engine::Ref<engine::BlurBackdrop> myBlur;

    // The layout anchors: lower-left and upper-right corner of each area, as fractions.
    struct AreaAnchors {
        engine::Vec2 landscapeX, landscapeY, portraitX, portraitY;
    };
    const AreaAnchors infoAnchors{{0, 0.5f}, {0, 1}, {0, 1}, {0, 0.5f}};
    const AreaAnchors artAnchors{{0.5f, 1}, {0, 1}, {0, 1}, {0.5f, 1}};
    const AreaAnchors helpAnchors{{0.5f, 0.95f}, {0.05f, 0.95f}, {0.05f, 0.95f}, {0.5f, 0.95f}};
    const AreaAnchors iconAnchors{{0.9f, 1}, {0, 0.1f}, {0.9f, 1}, {0, 0.1f}};

    bool prefilling = false;
    bool waitingForClass = false;
    bool waitingForName = false;

    static StartUpDecision DecideFirstFrame(Platform platform, bool complete, const std::string& prefillClass,
                                            const std::string& prefillName, const std::string& storedClass,
                                            const std::string& storedName);

    // Called by the entries.
    void ClassAccepted();
    void ShowClassFail();
    void ShowClassReset();
    void PlayerAccepted();
    void ShowPlayerFail();
    void ShowPlayerReset();
    void ShowSplitSuccess();
    void ShowSplitReset();

    void ShowQuestionPanel();
    void ShowClassPanel() { ShowOnly(classPanel); }
    // Back to the portal code after it went wrong, with the typed code selected so that typing
    // replaces it instead of adding to it.
    void ChangeClassCode();
    void ShowPlayerPanel() { ShowOnly(playerPanel); }
    void ShowSplitPanel() { ShowOnly(splitPanel); }
    void ShowQuitPanel() { ShowOnly(quitPanel); }
    void ShowNoClass() { ShowOnly(noClass); }
    void ShowNoPlayer() { ShowOnly(noPlayer); }
    void ShowClassSuccess() { ShowOnly(classSuccess); }
    void ShowPlayerSuccess() { ShowOnly(playerSuccess); }
    void ShowLoadingPanel() { ShowOnly(loadingPanel); }
    void ShowWarningOne() { ShowOnly(webWarningOne); }
    void ShowWarningTwo() { ShowOnly(webWarningTwo); }

    void ShowWebOneHelp() { Show(webOneHelp); }
    void ShowWebTwoHelp() { Show(webTwoHelp); }
    void ShowQuestionHelp() { Show(questionHelp); }
    void ShowClassHelp() { Show(classHelp); }
    void ShowPlayerHelp() { Show(playerHelp); }
    void ShowSplitHelp() { Show(splitHelp); }
    void DynamicHelp();
    void CloseHelp();
    void CloseHelpPanels();
    void ShowHelpButtons() { SetHelpButtons(true); }
    void HideHelpButtons() { SetHelpButtons(false); }
    void CloseMainPanels();
    void CloseStartPanel();
    void CloseAllPanels();
    void ResetInputs();

    void ClassSuccessContinue();
    void PlayerSuccessContinue();
    void PrefillContinue();
    void GameStart();
    void ShowStartUp(bool unskippable);
    void AnimateCloseStartPanel();

    void SettingsEditClass();
    void SettingsEditPlayer();
    void SettingsEditSplit();
    void SettingsClassHelp();
    void SettingsPlayerHelp();
    void SettingsSplitHelp();
    void UnskippableEditClass();
    void UnskippableEditPlayer();
    void FinishUnskippableEdit();

    void AppleStore();
    void GoogleStore();
    void ContactUs();

    void RefreshLayout();
    void LandscapeLayout();
    void PortraitLayout();
    void SetGameDetails();
    void CheckDates();
    void WebGLKeyboardSettings() {}

    // The twenty main panels, in the order CloseMainPanels hides them.
    std::array<ObjectRef, 20> MainPanels() const;
    // Whether the info card can be dragged off (CloseAllPanels listens to it).
    bool IsDismissible() const { return static_cast<bool>(dismissSubscription); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    engine::Event<>::Connection landscapeConnection, portraitConnection;
    // The entries' outcomes, followed for as long as this screen lives.
    std::vector<engine::Event<>::Connection> entryConnections;
    engine::SubscriptionId helpSubscription, dismissSubscription;
    engine::Ref<Card> helpSubscribedCard, dismissSubscribedCard;

    void FollowEntries();
    void ShowOnly(const ObjectRef& panel);
    static void Show(const ObjectRef& object, bool shown = true);
    void SetHelpButtons(bool shown);
    void AddDismiss();
    void RemoveDismiss();
    void ApplyLayout(bool landscape);
    void SlideInfoCardAway();
    void Prefill();
    void PrefillComplete();
    void PrefillResultArrived(bool classResult);
    engine::FrameTask LoadSceneTask(int sceneNumber, bool animate);
    engine::FrameTask CloseTask();
};

}  // namespace framework

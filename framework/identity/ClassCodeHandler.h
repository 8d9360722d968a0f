// The class-code entry: registers the typed portal code with the class-register service, stores it
// on success, tells the game-data service that the student joined, and moves the start-up screen
// on. It also keeps the class-code row of the settings (tick, stored code, reset button).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/kit/EntryWidgets.h"

#include <memory>
#include <string>

namespace engine {
class InputField;
class WebRequest;
}  // namespace engine

namespace framework {

// What became of the last code that did not register: the register looked it up and refused
// it, or no verdict came back (the device was offline, or the register could not be reached or
// understood), so the code was never checked. The fail panel tells the student which.
enum class CodeCheck { Refused, NotReached, Offline };

class ClassCodeHandler : public engine::Component, public EntryWidgets {
public:
    static inline engine::Ref<ClassCodeHandler> instance;
    static inline engine::Event<> OnClassCodeSubmitEvent;
    // How an entry went, for the start-up screen to follow: the code accepted, refused, cleared.
    static inline engine::Event<> OnClassAcceptedEvent;
    static inline engine::Event<> OnClassFailEvent;
    static inline engine::Event<> OnClassResetEvent;

    static constexpr const char* NETWORK_ERROR = "Network Error";
    static constexpr const char* NOT_FOUND = "Class Not Found";
    static constexpr const char* EMPTY_SUBMISSION = "Empty Submission";

    engine::Ref<engine::InputField> classCodeInput;
    std::shared_ptr<engine::WebRequest> wwwRequest;
    std::string codeURL;
    std::string code;

    void SubmitCode();
    void EndEdit();
    void CodeSuccess();
    void CodeNetworkError();
    void CodeNotFoundError();
    void CodeEmptySubmission();
    void CodeSubmissionComplete();
    void SubmitCodeEvent() { OnClassCodeSubmitEvent.Raise(); }
    void ResetCode();
    void DataReset();
    void ClearInput();
    // The error text shown now ("" when none).
    std::string ErrorText() const;
    CodeCheck LastCheck() const { return lastCheck; }
    // The name of the class the code joined, when the register's answer gave one.
    const std::string& ClassName() const { return className; }
    // After a refusal the typed code is selected, so that typing replaces it.
    void SelectTypedCode();

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    engine::Event<>::Connection ownSubscription;
    CodeCheck lastCheck = CodeCheck::Refused;
    std::string className;

    void SetIdle();
    void Paint(bool stored);
    void ShowSettingsRow(bool stored, const std::string& text);
    void Refused(const std::string& error);
    std::string InputText() const;
    void SetInputText(const std::string& text);
    engine::FrameTask WaitForAnswer(std::shared_ptr<engine::WebRequest> request);
    void Outcome(const std::shared_ptr<engine::WebRequest>& request, bool isConnected);
};

}  // namespace framework

// The nickname entry: has the typed nickname checked by the language filter, stores it once the
// filter passes and the device is online, and moves the start-up screen on. It also keeps the
// nickname row of the settings (tick, stored nickname, reset button).
#pragma once

#include "engine/core/Event.h"
#include "framework/data/AcceptanceEntry.h"
#include "framework/kit/EntryWidgets.h"

#include <string>

namespace engine {
class InputField;
}  // namespace engine

namespace framework {

class StudentIDHandler : public AcceptanceEntry, public EntryWidgets {
public:
    static inline engine::Ref<StudentIDHandler> instance;
    static inline engine::Event<> OnStudentIDSubmitEvent;
    // How an entry went, for the start-up screen to follow: the nickname accepted, refused, cleared.
    static inline engine::Event<> OnPlayerAcceptedEvent;
    static inline engine::Event<> OnPlayerFailEvent;
    static inline engine::Event<> OnPlayerResetEvent;

    static constexpr const char* NO_INTERNET = "Error: No internet connection.";
    static constexpr const char* INAPPROPRIATE = "Error: Inappropriate language detected.";
    static constexpr const char* NOT_CHECKED = "Error: The name could not be checked. Please try again.";

    engine::Ref<engine::InputField> studentIdInput;
    std::string id;

    void SubmitId();
    void EndEdit();
    void IdSuccess() override;
    void IdError() override;
    void IdFiltered();
    void IdEmptySubmission();
    // The filter answered with no flagged word: the acceptance step decides.
    void IdPassedFilter();
    // The filter gave no verdict (no answer, or one of another shape): nothing is stored.
    void IdNotChecked();
    void IdSubmissionComplete();
    void SubmitIdEvent();
    void ResetId();
    void DataReset();
    void ClearInput();
    std::string ErrorText() const;
    void SetIdle() override;

protected:
    void OnCreate() override {
        instance = this;
        current = this;
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    engine::Event<>::Connection ownSubscription;

    void Paint(bool stored);
    void Failed(const std::string& fail, const std::string& error);
    std::string InputText() const;
    void SetInputText(const std::string& text);
};

}  // namespace framework

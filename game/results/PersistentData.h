// The local results histories: one sorted list of entries per experiment, kept as engine JSON
// under the keys "Pattern", "Stroop" and "Iat" of the preference store, with the entry being
// filled for each experiment's next add and the last run record. One instance lives across scene
// loads; a second one removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/results/ExperimentType.h"
#include "game/results/IatWrapper.h"
#include "game/results/PatternWrapper.h"
#include "game/results/StroopWrapper.h"
#include "framework/data/RetrySchedule.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "wire/ExperimentData.h"

#include <string>

namespace game {

// A history as last read from or written to the store, with the text it was read from, and the
// entries that could not be written yet: they stay in memory and, where the folder takes it, in a
// file of the outbox's folder, until a later try gets them into the store.
template <class Wrapper>
struct StoredHistory {
    bool valid = false;
    std::string text;
    Wrapper list;
    Wrapper unsaved;
    bool unsavedInFile = false;  // the file holds every unsaved entry
};

class PersistentData : public engine::Component {
public:
    static constexpr const char* PATTERN_KEY = "Pattern";
    static constexpr const char* STROOP_KEY = "Stroop";
    static constexpr const char* IAT_KEY = "Iat";
    // A stored history that cannot be read is kept under its key followed by this, so that the
    // next add, which writes a fresh list, does not erase it.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
    // Entries not yet in the store are kept in the outbox's folder as KEY followed by this.
    static constexpr const char* UNSAVED_SUFFIX = ".unsaved";
    // Seconds between two tries of a store that did not take a run, doubling up to the longest.
    static constexpr double FIRST_RETRY_SECONDS = 1.0;
    static constexpr double LONGEST_RETRY_SECONDS = 30.0;

    static engine::Ref<PersistentData> instance;

    ExperimentData experimentPushData;
    PatternWrapper patternWrapper;
    StroopWrapper stroopWrapper;
    IatWrapper iatWrapper;
    std::string patternJSON;
    std::string stroopJSON;
    std::string iatJSON;
    PatternSave currentPatternSave;
    StroopSave currentStroopSave;
    IatSave currentIatSave;
    ExperimentType currentExperiment = ExperimentType::Pattern;

    static constexpr const char* NO_PLAYER_ID = "ID";
    // The stored player ID, or "ID" when none is stored.
    std::string CheckID() const;

    void ReadPattern();
    void ReadStroop();
    void ReadIat();
    void WritePattern();
    void WriteStroop();
    void WriteIat();
    void SortPattern();
    void SortStroop();
    void SortIat();
    void AddPattern();
    void AddStroop();
    void AddIat();

    // Some run is neither in the store nor in a file: closing the app now would lose it.
    bool HasRunsOnlyInMemory() const;
    // Writes the runs that the store did not take, into the store or else into their file; true
    // when none is left only in memory. Tried on a schedule while any wait.
    bool TryUnsaved();

    // The data reset: the runs waiting for the store go too, from memory and from their files.
    void ForgetUnsavedRuns();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::FrameTask KeepTryingUnsaved();
    bool HasUnsavedRuns() const;
    // Starts the retries when runs wait for the store and they are not running yet.
    void RetryWhileUnsaved();

    engine::Event<>::Connection resetConnection;
    framework::RetrySchedule unsavedSchedule{FIRST_RETRY_SECONDS, LONGEST_RETRY_SECONDS};
    engine::TaskHandle retrying;
    StoredHistory<PatternWrapper> patternStored;
    StoredHistory<StroopWrapper> stroopStored;
    StoredHistory<IatWrapper> iatStored;
};

}  // namespace game

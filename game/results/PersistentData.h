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
#include "wire/ExperimentData.h"

#include <string>

namespace game {

// A history as last read from or written to the store, with the text it was read from, and the
// entries that could not be written yet: they stay in memory and in a file of the outbox's folder
// until a later add or start gets them into the store.
template <class Wrapper>
struct StoredHistory {
    bool valid = false;
    std::string text;
    Wrapper list;
    Wrapper unsaved;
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
    static constexpr const char* UNSAVED_TOAST =
        "Your result could not be saved on this device yet; it will be kept and tried again.";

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

protected:
    void OnCreate() override;

private:
    StoredHistory<PatternWrapper> patternStored;
    StoredHistory<StroopWrapper> stroopStored;
    StoredHistory<IatWrapper> iatStored;
};

}  // namespace game

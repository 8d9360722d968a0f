#include "game/results/PersistentData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonReader.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <string_view>

namespace game {

engine::Ref<PersistentData> PersistentData::instance;

namespace {

constexpr const char* PLAYER_ID_KEY = "Player_ID";

// Reads one history from its key. An absent key leaves the list as it is. A text that cannot be
// read is kept under the backup key and the list starts empty, so nothing stored is lost when the
// next add writes the key again.
template <class Wrapper>
void ReadHistory(std::string_view key, Wrapper& wrapper, std::string& json) {
    engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
    if (!prefs.HasKey(key)) return;
    json = prefs.GetString(key);
    auto parsed = engine::serial::JsonReader::Read<Wrapper>(json);
    if (parsed) {
        wrapper = std::move(parsed.Value());
        return;
    }
    const std::string backupKey = std::string(key) + PersistentData::UNREADABLE_SUFFIX;
    const bool kept = prefs.SetString(backupKey, json);
    engine::Log::Error(fmt::format("The stored results history \"{}\" cannot be read ({}); {} and the history starts empty.",
                                   key, parsed.ErrorMessage(),
                                   kept ? "its text is kept under \"" + backupKey + "\"" : "its text could not be kept"));
    wrapper = Wrapper{};
}

template <class Wrapper>
void WriteHistory(std::string_view key, const Wrapper& wrapper, std::string& json) {
    json = engine::serial::EngineJson::Write(wrapper);
    engine::Engine::Current().Prefs().SetString(key, json);
}

template <class Wrapper>
void SortHistory(Wrapper& wrapper);

// Appends a copy of the entry, sorts, logs the sorted text and stores that same text.
template <class Wrapper, class Entry>
void AddEntry(std::string_view key, Wrapper& wrapper, const Entry& entry, std::string& json) {
    wrapper.myList.push_back(entry);
    SortHistory(wrapper);
    json = engine::serial::EngineJson::Write(wrapper);
    engine::Log::Info("Sorted: " + json);
    engine::Engine::Current().Prefs().SetString(key, json);
}

// Largest first with a stable sort, then the whole list reversed: ascending, with entries of
// equal keys in the reverse of their order before the sort (the newest of them first).
template <class Wrapper>
void SortHistory(Wrapper& wrapper) {
    std::ranges::stable_sort(wrapper.myList,
                             [](const auto& a, const auto& b) { return a.SortKey() > b.SortKey(); });
    std::ranges::reverse(wrapper.myList);
}

}  // namespace

void PersistentData::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::Destroy(&Object());
        return;
    }
    instance = this;
    engine::Engine& engine = engine::Engine::Current();
    engine.App().SetTargetFrameRate(60);
    engine.Scenes().MarkPersistent(Object());
    ReadPattern();
    ReadStroop();
    ReadIat();
}

std::string PersistentData::CheckID() const {
    const engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
    return prefs.HasKey(PLAYER_ID_KEY) ? prefs.GetString(PLAYER_ID_KEY) : "ID";
}

void PersistentData::ReadPattern() { ReadHistory(PATTERN_KEY, patternWrapper, patternJSON); }
void PersistentData::ReadStroop() { ReadHistory(STROOP_KEY, stroopWrapper, stroopJSON); }
void PersistentData::ReadIat() { ReadHistory(IAT_KEY, iatWrapper, iatJSON); }
void PersistentData::WritePattern() { WriteHistory(PATTERN_KEY, patternWrapper, patternJSON); }
void PersistentData::WriteStroop() { WriteHistory(STROOP_KEY, stroopWrapper, stroopJSON); }
void PersistentData::WriteIat() { WriteHistory(IAT_KEY, iatWrapper, iatJSON); }
void PersistentData::SortPattern() { SortHistory(patternWrapper); }
void PersistentData::SortStroop() { SortHistory(stroopWrapper); }
void PersistentData::SortIat() { SortHistory(iatWrapper); }

void PersistentData::AddPattern() {
    currentExperiment = ExperimentType::Pattern;
    ReadPattern();
    AddEntry(PATTERN_KEY, patternWrapper, currentPatternSave, patternJSON);
}

void PersistentData::AddStroop() {
    currentExperiment = ExperimentType::Stroop;
    ReadStroop();
    AddEntry(STROOP_KEY, stroopWrapper, currentStroopSave, stroopJSON);
}

void PersistentData::AddIat() {
    currentExperiment = ExperimentType::Iat;
    ReadIat();
    AddEntry(IAT_KEY, iatWrapper, currentIatSave, iatJSON);
}

}  // namespace game

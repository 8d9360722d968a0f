#include "game/results/PersistentData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonReader.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

engine::Ref<PersistentData> PersistentData::instance;

namespace {

constexpr const char* PLAYER_ID_KEY = "Player_ID";

// Reads one history from its key. An absent key leaves the list as it is. A text that cannot be
// read is kept under the backup key and the list starts empty, so nothing stored is lost when the
// next add writes the key again. `stored` is the list as last read or written with its text: a
// text that has not changed since is not parsed again, which keeps adds to a long history quick.
template <class Wrapper>
void ReadHistory(std::string_view key, Wrapper& wrapper, std::string& json, StoredHistory<Wrapper>& stored) {
    engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
    if (!prefs.HasKey(key)) return;
    json = prefs.GetString(key);
    if (stored.valid && stored.text == json) {
        wrapper = stored.list;
        return;
    }
    auto parsed = engine::serial::JsonReader::Read<Wrapper>(json);
    if (parsed) {
        wrapper = std::move(parsed.Value());
        stored = {true, json, wrapper};
        return;
    }
    stored.valid = false;
    const std::string backupKey = std::string(key) + PersistentData::UNREADABLE_SUFFIX;
    const bool kept = prefs.SetString(backupKey, json);
    engine::Log::Error(fmt::format("The stored results history \"{}\" cannot be read ({}); {} and the history starts empty.",
                                   key, parsed.ErrorMessage(),
                                   kept ? "its text is kept under \"" + backupKey + "\"" : "its text could not be kept"));
    wrapper = Wrapper{};
}

template <class Wrapper>
void WriteHistory(std::string_view key, const Wrapper& wrapper, std::string& json, StoredHistory<Wrapper>& stored) {
    json = engine::serial::EngineJson::Write(wrapper);
    const bool written = engine::Engine::Current().Prefs().SetString(key, json);
    stored = {written, json, wrapper};
}

template <class Wrapper>
void SortHistory(Wrapper& wrapper);

// Appends a copy of the entry, sorts, logs the sorted text and stores that same text.
template <class Wrapper, class Entry>
void AddEntry(std::string_view key, Wrapper& wrapper, const Entry& entry, std::string& json,
              StoredHistory<Wrapper>& stored) {
    wrapper.myList.push_back(entry);
    SortHistory(wrapper);
    std::string text = engine::serial::EngineJson::Write(wrapper);
    engine::Log::Info("Sorted: " + text);
    const bool written = engine::Engine::Current().Prefs().SetString(key, text);
    json = std::move(text);
    stored.valid = written;
    if (written) {
        stored.text = json;
        stored.list = wrapper;
    }
}

// Largest first with a stable sort, then the whole list reversed: ascending, with entries of
// equal keys in the reverse of their order before the sort (the newest of them first). The keys
// are sorted with their places and the entries moved once, as a history can hold many entries.
template <class Wrapper>
void SortHistory(Wrapper& wrapper) {
    auto& list = wrapper.myList;
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(list[i].SortKey(), i);
    std::ranges::stable_sort(order, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::ranges::reverse(order);
    std::remove_reference_t<decltype(list)> sorted;
    sorted.reserve(list.size());
    for (const auto& [key, index] : order) sorted.push_back(std::move(list[index]));
    list = std::move(sorted);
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

void PersistentData::ReadPattern() { ReadHistory(PATTERN_KEY, patternWrapper, patternJSON, patternStored); }
void PersistentData::ReadStroop() { ReadHistory(STROOP_KEY, stroopWrapper, stroopJSON, stroopStored); }
void PersistentData::ReadIat() { ReadHistory(IAT_KEY, iatWrapper, iatJSON, iatStored); }
void PersistentData::WritePattern() { WriteHistory(PATTERN_KEY, patternWrapper, patternJSON, patternStored); }
void PersistentData::WriteStroop() { WriteHistory(STROOP_KEY, stroopWrapper, stroopJSON, stroopStored); }
void PersistentData::WriteIat() { WriteHistory(IAT_KEY, iatWrapper, iatJSON, iatStored); }
void PersistentData::SortPattern() { SortHistory(patternWrapper); }
void PersistentData::SortStroop() { SortHistory(stroopWrapper); }
void PersistentData::SortIat() { SortHistory(iatWrapper); }

void PersistentData::AddPattern() {
    currentExperiment = ExperimentType::Pattern;
    ReadPattern();
    AddEntry(PATTERN_KEY, patternWrapper, currentPatternSave, patternJSON, patternStored);
}

void PersistentData::AddStroop() {
    currentExperiment = ExperimentType::Stroop;
    ReadStroop();
    AddEntry(STROOP_KEY, stroopWrapper, currentStroopSave, stroopJSON, stroopStored);
}

void PersistentData::AddIat() {
    currentExperiment = ExperimentType::Iat;
    ReadIat();
    AddEntry(IAT_KEY, iatWrapper, currentIatSave, iatJSON, iatStored);
}

}  // namespace game

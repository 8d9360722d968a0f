#include "game/results/PersistentData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/files/FileStreams.h"
#include "engine/files/FileSystem.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonReader.h"
#include "engine/files/AtomicFile.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/UploadOutbox.h"
#include "framework/kit/ToastMessage.h"
#include "framework/settings/CorvelSettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <unordered_set>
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
void SortHistory(Wrapper& wrapper);

std::filesystem::path UnsavedFile(std::string_view key) {
    return framework::UploadOutbox::Current().Folder() / (std::string(key) + PersistentData::UNSAVED_SUFFIX);
}

// Entries that are not in the store yet join the list read from it, so that the screens and the
// next write see them. A store kept in memory (its file could not be opened) holds the list it
// was given although it reported the write as failed, and a store opened later takes that list
// in: an entry the list already holds is not added twice.
template <class Wrapper>
void MergeUnsaved(Wrapper& wrapper, const StoredHistory<Wrapper>& stored) {
    if (stored.unsaved.myList.empty()) return;
    std::unordered_set<std::string> held;
    for (const auto& entry : wrapper.myList) held.insert(engine::serial::EngineJson::Write(entry));
    bool added = false;
    for (const auto& entry : stored.unsaved.myList) {
        if (held.contains(engine::serial::EngineJson::Write(entry))) continue;
        wrapper.myList.push_back(entry);
        added = true;
    }
    if (added) SortHistory(wrapper);
}

template <class Wrapper>
void ReadStored(std::string_view key, Wrapper& wrapper, std::string& json, StoredHistory<Wrapper>& stored);

template <class Wrapper>
void ReadHistory(std::string_view key, Wrapper& wrapper, std::string& json, StoredHistory<Wrapper>& stored) {
    ReadStored(key, wrapper, json, stored);
    MergeUnsaved(wrapper, stored);
}

template <class Wrapper>
void ReadStored(std::string_view key, Wrapper& wrapper, std::string& json, StoredHistory<Wrapper>& stored) {
    engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
    if (!prefs.HasKey(key)) {
        // Unsaved entries are all there is; without them the list stays as it is.
        if (!stored.unsaved.myList.empty()) wrapper = Wrapper{};
        return;
    }
    json = prefs.GetString(key);
    if (stored.valid && stored.text == json) {
        wrapper = stored.list;
        return;
    }
    auto parsed = engine::serial::JsonReader::Read<Wrapper>(json);
    if (parsed) {
        wrapper = std::move(parsed.Value());
        stored.valid = true;
        stored.text = json;
        stored.list = wrapper;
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

// The unsaved entries go into their file when the folder takes it. False when they are in memory only.
template <class Wrapper>
bool WriteUnsavedFile(std::string_view key, StoredHistory<Wrapper>& stored, std::string& error) {
    const std::filesystem::path file = UnsavedFile(key);
    std::error_code code;
    engine::files::CreateDirectories(file.parent_path(), code);
    stored.unsavedInFile = engine::AtomicFile::Write(file, engine::serial::EngineJson::Write(stored.unsaved), error);
    return stored.unsavedInFile;
}

// The entries of a failed write stay in memory and go to the outbox's folder; a student whose run
// is in memory only is told, since closing the app would lose it.
template <class Wrapper, class Entry>
void KeepUnsaved(std::string_view key, const Entry& entry, StoredHistory<Wrapper>& stored) {
    stored.unsaved.myList.push_back(entry);
    std::string error;
    const bool inFile = WriteUnsavedFile(key, stored, error);
    engine::Log::Error(fmt::format("The run could not be written to the results history \"{}\"; {} and it is written "
                                   "as soon as the store takes it.",
                                   key, inFile ? "it is kept in " + UnsavedFile(key).string()
                                               : "it is kept in memory only (" + error + ")"));
    if (!inFile) framework::ToastMessage::Show(framework::UploadOutbox::HELD_MESSAGE);
}

// The store now holds every unsaved entry: they leave memory and the outbox's folder.
template <class Wrapper>
void ForgetUnsaved(std::string_view key, StoredHistory<Wrapper>& stored) {
    if (stored.unsaved.myList.empty()) return;
    engine::Log::Info(fmt::format("{} unsaved runs are now in the results history \"{}\".",
                                  stored.unsaved.myList.size(), key));
    stored.unsaved.myList.clear();
    stored.unsavedInFile = false;
    std::error_code code;
    engine::files::Remove(UnsavedFile(key), code);
}

template <class Wrapper>
void WriteHistory(std::string_view key, const Wrapper& wrapper, std::string& json, StoredHistory<Wrapper>& stored) {
    json = engine::serial::EngineJson::Write(wrapper);
    const bool written = engine::Engine::Current().Prefs().SetString(key, json);
    stored.valid = written;
    stored.text = json;
    stored.list = wrapper;
    if (written) ForgetUnsaved(key, stored);
}

bool LargerKey(float a, float b) {
    const bool aFinite = std::isfinite(a);
    const bool bFinite = std::isfinite(b);
    if (aFinite != bFinite) return !aFinite;
    return aFinite && a > b;
}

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
        ForgetUnsaved(key, stored);
    } else {
        KeepUnsaved(key, entry, stored);
    }
}

// Entries kept by an earlier start whose write failed are read back and written now.
template <class Wrapper>
void LoadUnsaved(std::string_view key, StoredHistory<Wrapper>& stored) {
    const std::filesystem::path file = UnsavedFile(key);
    std::error_code code;
    if (!engine::files::Exists(file, code)) return;
    engine::InputFileStream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = engine::serial::JsonReader::Read<Wrapper>(text);
    if (!parsed) {
        engine::Log::Error(fmt::format("The unsaved runs in {} cannot be read ({}); the file is left as it is.",
                                       file.string(), parsed.ErrorMessage()));
        return;
    }
    stored.unsaved = std::move(parsed.Value());
    stored.unsavedInFile = true;
}

// One history's share of a retry: into the store, or else at least into its file.
template <class Wrapper>
bool RetryHistory(std::string_view key, StoredHistory<Wrapper>& stored, void (PersistentData::*write)(),
                  PersistentData& data) {
    if (stored.unsaved.myList.empty()) return true;
    (data.*write)();
    if (stored.unsaved.myList.empty()) return true;
    std::string error;
    if (!stored.unsavedInFile && WriteUnsavedFile(key, stored, error)) {
        engine::Log::Info(fmt::format("The {} runs kept in memory for the results history \"{}\" are now kept in {}.",
                                      stored.unsaved.myList.size(), key, UnsavedFile(key).string()));
    }
    return false;
}

// Largest first with a stable sort, then the whole list reversed: ascending, with entries of
// equal keys in the reverse of their order before the sort (the newest of them first). The keys
// are sorted with their places and the entries moved once, as a history can hold many entries.
// A key that is not a finite number (an IAT run without a score) counts as larger than every
// score and equal to any other such key: it ends up after all scores, and the comparison stays a
// strict ordering, which a plain > with NaN in the list is not.
template <class Wrapper>
void SortHistory(Wrapper& wrapper) {
    auto& list = wrapper.myList;
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(list[i].SortKey(), i);
    std::ranges::stable_sort(order, [](const auto& a, const auto& b) { return LargerKey(a.first, b.first); });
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
    engine::Engine& engine = GetEngine();
    engine.App().SetTargetFrameRate(60);
    engine.Scenes().MarkPersistent(Object());
    LoadUnsaved(PATTERN_KEY, patternStored);
    LoadUnsaved(STROOP_KEY, stroopStored);
    LoadUnsaved(IAT_KEY, iatStored);
    ReadPattern();
    ReadStroop();
    ReadIat();
    if (!patternStored.unsaved.myList.empty()) WritePattern();
    if (!stroopStored.unsaved.myList.empty()) WriteStroop();
    if (!iatStored.unsaved.myList.empty()) WriteIat();
}

bool PersistentData::HasUnsavedRuns() const {
    return !patternStored.unsaved.myList.empty() || !stroopStored.unsaved.myList.empty() ||
           !iatStored.unsaved.myList.empty();
}

void PersistentData::RetryWhileUnsaved() {
    if (HasUnsavedRuns() && !IsTaskRunning(retrying)) retrying = StartTask(KeepTryingUnsaved());
}

void PersistentData::OnEnable() {
    if (instance.Get() != this) return;
    engine::Ref<PersistentData> self(this);
    resetConnection = framework::CorvelSettingsPanel::DeleteSaveDataEvent.Connect([self] {
        if (PersistentData* data = self.Get()) data->ForgetUnsavedRuns();
    });
}

void PersistentData::OnDisable() { resetConnection.Disconnect(); }

void PersistentData::ForgetUnsavedRuns() {
    auto forget = [](std::string_view key, auto& stored) {
        stored.unsaved.myList.clear();
        stored.unsavedInFile = false;
        std::error_code code;
        engine::files::Remove(UnsavedFile(key), code);
    };
    forget(PATTERN_KEY, patternStored);
    forget(STROOP_KEY, stroopStored);
    forget(IAT_KEY, iatStored);
    unsavedSchedule.Succeeded();
}

bool PersistentData::HasRunsOnlyInMemory() const {
    auto inMemory = [](const auto& stored) { return !stored.unsaved.myList.empty() && !stored.unsavedInFile; };
    return inMemory(patternStored) || inMemory(stroopStored) || inMemory(iatStored);
}

bool PersistentData::TryUnsaved() {
    bool done = RetryHistory(PATTERN_KEY, patternStored, &PersistentData::WritePattern, *this);
    done = RetryHistory(STROOP_KEY, stroopStored, &PersistentData::WriteStroop, *this) && done;
    return RetryHistory(IAT_KEY, iatStored, &PersistentData::WriteIat, *this) && done;
}

// A full disk, a read-only folder or a store held by another program can all go away while the
// app runs; the runs that waited for that are written at the next try after. The task ends once
// nothing waits, so that an idle app is not woken for it; the next write that fails starts it.
engine::FrameTask PersistentData::KeepTryingUnsaved() {
    while (true) {
        co_await engine::WaitRealtime{static_cast<float>(FIRST_RETRY_SECONDS)};
        const double now = GetEngine().Time().RealtimeExact();
        if (!HasUnsavedRuns()) {
            unsavedSchedule.Succeeded();
            co_return;
        }
        if (unsavedSchedule.Armed() && !unsavedSchedule.Due(now)) continue;
        if (TryUnsaved()) unsavedSchedule.Succeeded();
        else unsavedSchedule.Failed(now);
    }
}

std::string PersistentData::CheckID() const {
    const engine::PreferenceStore& prefs = GetEngine().Prefs();
    return prefs.HasKey(PLAYER_ID_KEY) ? prefs.GetString(PLAYER_ID_KEY) : NO_PLAYER_ID;
}

void PersistentData::ReadPattern() { ReadHistory(PATTERN_KEY, patternWrapper, patternJSON, patternStored); }
void PersistentData::ReadStroop() { ReadHistory(STROOP_KEY, stroopWrapper, stroopJSON, stroopStored); }
void PersistentData::ReadIat() { ReadHistory(IAT_KEY, iatWrapper, iatJSON, iatStored); }
void PersistentData::WritePattern() {
    WriteHistory(PATTERN_KEY, patternWrapper, patternJSON, patternStored);
    RetryWhileUnsaved();
}
void PersistentData::WriteStroop() {
    WriteHistory(STROOP_KEY, stroopWrapper, stroopJSON, stroopStored);
    RetryWhileUnsaved();
}
void PersistentData::WriteIat() {
    WriteHistory(IAT_KEY, iatWrapper, iatJSON, iatStored);
    RetryWhileUnsaved();
}
void PersistentData::SortPattern() { SortHistory(patternWrapper); }
void PersistentData::SortStroop() { SortHistory(stroopWrapper); }
void PersistentData::SortIat() { SortHistory(iatWrapper); }

void PersistentData::AddPattern() {
    currentExperiment = ExperimentType::Pattern;
    ReadPattern();
    AddEntry(PATTERN_KEY, patternWrapper, currentPatternSave, patternJSON, patternStored);
    RetryWhileUnsaved();
}

void PersistentData::AddStroop() {
    currentExperiment = ExperimentType::Stroop;
    ReadStroop();
    AddEntry(STROOP_KEY, stroopWrapper, currentStroopSave, stroopJSON, stroopStored);
    RetryWhileUnsaved();
}

void PersistentData::AddIat() {
    currentExperiment = ExperimentType::Iat;
    ReadIat();
    AddEntry(IAT_KEY, iatWrapper, currentIatSave, iatJSON, iatStored);
    RetryWhileUnsaved();
}

}  // namespace game

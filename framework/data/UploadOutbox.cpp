#include "framework/data/UploadOutbox.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileStreams.h"
#include "engine/files/FileSystem.h"
#include "framework/base/GameSettings.h"
#include "framework/base/Guid.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <sstream>

namespace framework {

namespace fs = std::filesystem;

namespace {

struct HeldUpload {
    std::string name;
    std::string address;  // as the first line of a kept file
    std::string body;
};

// What the outboxes of one engine keep in memory.
struct OutboxMemory {
    // The uploads being sent, by full path, so that outboxes of several data folders never mix.
    std::set<std::string> sending;
    // Uploads that no file could take yet, by outbox folder, oldest first. Memory is all they
    // have, which is why they go into the folder at the first chance.
    std::map<std::string, std::vector<HeldUpload>> held;
};

OutboxMemory& Memory() { return engine::Engine::Current().Parts().Get<OutboxMemory>(); }
std::set<std::string>& SendingNow() { return Memory().sending; }
std::vector<HeldUpload>& HeldIn(const fs::path& folder) { return Memory().held[folder.string()]; }

// Microseconds since the epoch, zero-padded so that names sort by age, then a random part so that
// two uploads of one instant (a run's two envelopes) never share a name.
std::string NewName() {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return fmt::format("{:020d}-{}{}", now, NewGuid().substr(0, 8), UploadOutbox::EXTENSION);
}

// A post to one of the service's endpoints is kept under the endpoint's name, so that a waiting
// upload follows the service when its address changes in the settings before the next try.
// Our own records go beside the service's three endpoints, to a service that may not know them.
struct Endpoint {
    const char* name;
    std::string (GameSettings::*url)() const;
    bool ownRecord = false;
};
constexpr Endpoint ENDPOINTS[] = {
    {"@game-data", &GameSettings::GameDataUrl},
    {"@old-game-data", &GameSettings::OldGameDataUrl},
    {"@student-status", &GameSettings::StudentStatusUrl},
    {"@iat-trials", &GameSettings::IatTrialsUrl, true},
};

std::string AddressOf(const std::string& url) {
    for (const Endpoint& endpoint : ENDPOINTS)
        if ((GameSettings::Current().*endpoint.url)() == url) return endpoint.name;
    return url;
}

std::string UrlOf(const std::string& address) {
    for (const Endpoint& endpoint : ENDPOINTS)
        if (address == endpoint.name) return (GameSettings::Current().*endpoint.url)();
    return address;
}

bool IsUploadFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with(UploadOutbox::EXTENSION) && !name.starts_with(".");
}

}  // namespace

bool UploadOutbox::IsOwnRecord(const std::string& url) {
    for (const Endpoint& endpoint : ENDPOINTS)
        if (endpoint.ownRecord && (GameSettings::Current().*endpoint.url)() == url) return true;
    return false;
}

UploadOutbox UploadOutbox::Current() {
    return UploadOutbox(fs::path(engine::Engine::Current().App().PersistentDataPath()) / FOLDER_NAME);
}

std::optional<std::string> UploadOutbox::Keep(const std::string& url, const std::string& body, std::string& error) const {
    std::error_code code;
    engine::files::CreateDirectories(folder, code);
    if (code) {
        error = fmt::format("Could not create the folder {}: {}", folder.string(), code.message());
        return std::nullopt;
    }
    const std::string name = NewName();
    // The address on the first line, the body as it is sent after it.
    if (!engine::AtomicFile::Write(folder / name, AddressOf(url) + "\n" + body, error)) return std::nullopt;
    return name;
}

std::string UploadOutbox::Hold(const std::string& url, const std::string& body) const {
    const std::string name = NewName();
    HeldIn(folder).push_back({name, AddressOf(url), body});
    return name;
}

std::size_t UploadOutbox::KeepHeld() const {
    std::vector<HeldUpload>& held = HeldIn(folder);
    if (held.empty()) return 0;
    std::error_code code;
    engine::files::CreateDirectories(folder, code);
    std::size_t written = 0;
    std::string error;
    for (const HeldUpload& upload : held) {
        // Under the name it was held with, so that its place among the waiting uploads and a
        // sending mark on it stay as they were.
        if (code || !engine::AtomicFile::Write(folder / upload.name, upload.address + "\n" + upload.body, error)) break;
        ++written;
    }
    if (written == 0) return held.size();
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(written));
    engine::Log::Info(fmt::format("Upload outbox: {} uploads held in memory are now kept in {}; {} still held.", written,
                                  folder.string(), held.size()));
    return held.size();
}

std::size_t UploadOutbox::HeldCount() const { return HeldIn(folder).size(); }

bool UploadOutbox::IsHeld(const std::string& name) const {
    return std::ranges::any_of(HeldIn(folder), [&](const HeldUpload& upload) { return upload.name == name; });
}

bool UploadOutbox::Remove(const std::string& name) const {
    std::vector<HeldUpload>& held = HeldIn(folder);
    if (std::erase_if(held, [&](const HeldUpload& upload) { return upload.name == name; }) > 0) return true;
    std::error_code code;
    engine::files::Remove(folder / name, code);
    if (code) {
        engine::Log::Error(fmt::format("Upload outbox: the delivered upload {} could not be removed ({}); it will be "
                                       "sent again.", name, code.message()));
        return false;
    }
    engine::AtomicFile::SyncFolder(folder);
    return true;
}

std::vector<KeptUpload> UploadOutbox::Waiting() const {
    std::vector<KeptUpload> found;
    std::error_code code;
    for (const fs::path& file : engine::files::FilesIn(folder, code)) {
        if (!IsUploadFile(file)) continue;
        engine::InputFileStream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        const std::size_t lineEnd = content.find('\n');
        if (!in || lineEnd == std::string::npos) {
            engine::Log::Warning(fmt::format("Upload outbox: {} cannot be read and is left where it is.",
                                             file.string()));
            continue;
        }
        found.push_back({file.filename().string(), UrlOf(content.substr(0, lineEnd)), content.substr(lineEnd + 1)});
    }
    for (const HeldUpload& upload : HeldIn(folder)) found.push_back({upload.name, UrlOf(upload.address), upload.body, true});
    std::sort(found.begin(), found.end(), [](const KeptUpload& a, const KeptUpload& b) { return a.name < b.name; });
    return found;
}

std::size_t UploadOutbox::WaitingCount() const {
    std::size_t count = 0;
    std::error_code code;
    for (const fs::path& file : engine::files::FilesIn(folder, code))
        if (IsUploadFile(file)) ++count;
    return count + HeldCount();
}

void UploadOutbox::MarkSending(const std::string& name, bool sending) const {
    const std::string key = (folder / name).string();
    if (sending) SendingNow().insert(key); else SendingNow().erase(key);
}

bool UploadOutbox::IsSending(const std::string& name) const { return SendingNow().contains((folder / name).string()); }

}  // namespace framework

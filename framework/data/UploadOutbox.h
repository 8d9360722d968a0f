// The durable outbox of uploads: every post to the game-data service is kept as a file in the
// data folder ("outbox/") before its first try, and leaves only when a try gets a 2xx answer, so
// that a run reaches the teacher even when the server was down, the network was gone or the app
// was killed. A kept upload is sent again with exactly the bytes of its first try, so a server can
// recognise a repeat. An upload that cannot be written (a full or read-only disk) is held in
// memory instead: it is sent like the others, and written into the folder as soon as the folder
// takes it. One outbox per data folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace framework {

struct KeptUpload {
    std::string name;  // the file's name, which also orders uploads oldest first
    std::string url;  // for the service's own endpoints, the address the settings give now
    std::string body;
    bool held = false;  // only in memory: lost if the app closes before the folder takes it
};

class UploadOutbox {
public:
    static constexpr const char* FOLDER_NAME = "outbox";
    static constexpr const char* EXTENSION = ".upload";
    // What a student is told when a result of theirs is only in memory.
    static constexpr const char* HELD_MESSAGE =
        "Your result is kept while the app stays open; it will be saved and sent as soon as it can.";

    // The outbox of the current engine's data folder.
    static UploadOutbox Current();
    explicit UploadOutbox(std::filesystem::path folder) : folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder; }

    // An address of one of the app's own records (the IAT trials) rather than of the service's
    // envelopes: a service that answers it 404 does not know it (UnknownEndpoints).
    static bool IsOwnRecord(const std::string& url);

    // Writes the upload durably; its name, or nothing (with the reason in error) when it could
    // not be written.
    std::optional<std::string> Keep(const std::string& url, const std::string& body, std::string& error) const;
    // Holds an upload that Keep could not write, in memory for this run; returns its name.
    std::string Hold(const std::string& url, const std::string& body) const;
    // Writes the held uploads into the folder, oldest first, and stops at the first that does not
    // go in. Returns how many are still held.
    std::size_t KeepHeld() const;
    std::size_t HeldCount() const;
    bool IsHeld(const std::string& name) const;
    // Removes a delivered upload. False when the file could not be removed (it is then sent again).
    bool Remove(const std::string& name) const;
    // Every upload waiting, held ones included, oldest first. A file that cannot be read is
    // skipped and logged once.
    std::vector<KeptUpload> Waiting() const;
    // How many uploads wait, counting those being sent right now and those held in memory.
    std::size_t WaitingCount() const;

    // An upload being sent is not picked up by another sender at the same time.
    void MarkSending(const std::string& name, bool sending) const;
    bool IsSending(const std::string& name) const;

private:
    std::filesystem::path folder;
};

}  // namespace framework

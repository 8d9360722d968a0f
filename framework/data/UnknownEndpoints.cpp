/*
 * Keeps a list of addresses in a text file and checks uploads against it. MaySend asks before a
 * post and DropIfUnknown settles the answer after it, adding to the list on a 404. Nothing is
 * cached: each question reads the file, so separate objects for the same folder agree.
 */
#include "framework/data/UnknownEndpoints.h"

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileStreams.h"
#include "engine/files/FileSystem.h"
#include "engine/web/WebRequest.h"
#include "framework/data/UploadOutbox.h"

#include <fmt/format.h>

namespace framework {

namespace {

constexpr int NOT_FOUND = 404;

}  // namespace

UnknownEndpoints::UnknownEndpoints(const UploadOutbox& outbox) : file(outbox.Folder() / FILE_NAME) {}

// Compares whole lines, so an address that is merely the start of a noted one does not match. A
// file that does not exist yet gives no lines and so false.
bool UnknownEndpoints::Contains(const std::string& url) const {
    engine::InputFileStream in(file);
    for (std::string line; std::getline(in, line);)
        if (line == url) return true;
    return false;
}

void UnknownEndpoints::Add(const std::string& url) const {
    if (Contains(url)) return;
    std::string text;
    {
        // The inner block closes the file before Write replaces it. The old text is read because
        // Write takes the full new content, not an addition.
        engine::InputFileStream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code code;
    // The code is not looked at: if the folder is missing, the write below fails and logs the
    // reason.
    engine::files::CreateDirectories(file.parent_path(), code);
    std::string error;
    if (!engine::AtomicFile::Write(file, text + url + "\n", error))
        engine::Log::Warning(fmt::format("Upload outbox: could not note that {} is unknown to the service ({}).", url, error));
}

bool UnknownEndpoints::MaySend(const std::string& url) const {
    if (!Contains(url)) return true;
    engine::Log::Info(fmt::format("Upload outbox: the service does not know {}; the record is not sent.", url));
    return false;
}

bool UnknownEndpoints::DropIfUnknown(const UploadOutbox& outbox, const std::string& name, const std::string& url,
                                     const engine::WebRequest& answer) const {
    // The status of an answer that came; a failed connection has none.
    if (!answer.IsDone() || answer.ResponseCode() != NOT_FOUND) return false;
    Add(url);
    // Done even if Add could not write its note; the address may then get one more record later.
    outbox.Remove(name);
    engine::Log::Info(fmt::format("Upload outbox: the service answered 404 for {}, so it does not know this record; "
                                  "it is not sent there again.", url));
    return true;
}

}  // namespace framework

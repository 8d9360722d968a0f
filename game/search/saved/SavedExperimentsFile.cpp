/*
 * Loads and saves the set of designs, passing it through the stream codec and the limits in both
 * directions. Load checks the size, reads, decodes and checks the content, and reports the first
 * failure as Unreadable with a reason. Save checks and encodes before it touches the disk, then
 * uses Load to decide whether the file already there must be set aside. Only after that are the
 * new bytes written.
 */
#include "game/search/saved/SavedExperimentsFile.h"

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileStreams.h"
#include "engine/files/FileSystem.h"
#include "framework/base/LocalTime.h"
#include "game/search/saved/SavedExperimentsLimits.h"
#include "game/search/saved/SavedExperimentsStream.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iterator>

namespace game {

namespace fs = std::filesystem;

namespace {

// Returns nothing on failure and puts the reason in `error`; an empty file is a success with no
// bytes.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path, std::string& error) {
    engine::InputFileStream file(path, std::ios::binary);
    if (!file) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return bytes;
}

std::string TimeStamp() { return framework::LocalTime::FormatNow("yyyyMMdd-HHmmss"); }

}  // namespace

fs::path SavedExperimentsFile::PathIn(const std::string& dataFolder) {
    return fs::path(dataFolder + "/" + FILE_NAME);
}

LoadResult SavedExperimentsFile::Load(const fs::path& path) {
    LoadResult result;
    std::error_code code;
    // The result still has its default outcome here, so a file that doesn't exist is reported as
    // Missing with empty lists, not as an error.
    if (!engine::files::Exists(path, code)) return result;
    // Comes before the read, so an oversized file is turned down without being brought into
    // memory.
    if (auto tooLarge = SavedExperimentsLimits::CheckFileSize(path)) {
        result.outcome = LoadOutcome::Unreadable;
        result.error = *tooLarge;
        return result;
    }
    std::string error;
    const auto bytes = ReadBytes(path, error);
    if (!bytes) {
        result.outcome = LoadOutcome::Unreadable;
        result.error = "cannot open the file: " + error;
        return result;
    }
    auto decoded = SavedExperimentsStream::Decode(*bytes);
    if (!decoded) {
        result.outcome = LoadOutcome::Unreadable;
        result.error = decoded.ErrorMessage();
        return result;
    }
    if (auto problem = SavedExperimentsLimits::Check(decoded.Value())) {
        result.outcome = LoadOutcome::Unreadable;
        result.error = *problem;
        return result;
    }
    result.outcome = LoadOutcome::Loaded;
    result.saved = std::move(decoded.Value());
    return result;
}

bool SavedExperimentsFile::Save(const fs::path& path, const SavedExperiments& saved) {
    // A file over the limits would be refused by the next load, so it is never written.
    if (auto problem = SavedExperimentsLimits::Check(saved)) {
        engine::Log::Error("The saved experiments were not written: " + *problem + ". The old file is unchanged.");
        return false;
    }
    // Encoding finishes in memory first, so a set that cannot be encoded leaves the existing file
    // alone.
    auto bytes = SavedExperimentsStream::Encode(saved);
    if (!bytes) {
        engine::Log::Error("Could not write the saved experiments: " + bytes.ErrorMessage());
        return false;
    }
    std::error_code code;
    if (!engine::files::Exists(path, code)) {
        // The old file is fully loaded only to learn whether it can be read. A readable one is
        // simply replaced; its designs are not merged, so `saved` has to hold everything that
        // should remain.
        engine::Log::Info("Creating New File");
    } else if (const LoadResult existing = Load(path); existing.outcome == LoadOutcome::Unreadable) {
        const auto aside = MoveAside(path);
        // If the move failed, writing now would overwrite the very file that was to be kept, so
        // the save gives up.
        if (!aside) return false;
        engine::Log::Error(fmt::format("The saved experiments file {} could not be read ({}); it was kept as {} and a new "
                                       "file is written.",
                                       path.string(), existing.error, aside->string()));
    }
    return WriteReplacing(path, *bytes);
}

std::optional<fs::path> SavedExperimentsFile::MoveAside(const fs::path& path) {
    const std::string base = path.string() + ".unreadable-" + TimeStamp();
    fs::path target = base;
    std::error_code code;
    // Two moves within the same second share a base name. The first free name is taken: the base
    // itself, then the base with "-2", "-3" and so on.
    for (int n = 2; engine::files::Exists(target, code); ++n) target = base + "-" + std::to_string(n);
    engine::files::Rename(path, target, code);
    if (code) {
        engine::Log::Error(fmt::format("Could not move the unreadable file {} aside ({}); it is left as it is and "
                                       "nothing is saved.",
                                       path.string(), code.message()));
        return std::nullopt;
    }
    return target;
}

bool SavedExperimentsFile::WriteReplacing(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    // A view of the same bytes, not a copy, so `bytes` has to stay alive until the write returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (engine::AtomicFile::Write(path, text, error)) return true;
    engine::Log::Error(error);
    return false;
}

}  // namespace game

// The saved-experiments file ("sp_experiments.dat" in the persistent data folder) on disk. A save
// writes the whole stream to a temporary file in the same folder and renames it over the old one,
// so a crash mid-write leaves the old file or the new one, never a broken one. A file that cannot
// be read is moved aside under a time-stamped name before a save replaces it.
#pragma once

#include "game/search/saved/SavedExperiments.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class LoadOutcome { Missing, Loaded, Unreadable };

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Missing;
    SavedExperiments saved;
    std::string error;  // why an unreadable file could not be read
};

class SavedExperimentsFile {
public:
    static constexpr const char* FILE_NAME = "sp_experiments.dat";

    // The persistent data folder followed by "/sp_experiments.dat".
    static std::filesystem::path PathIn(const std::string& dataFolder);

    static LoadResult Load(const std::filesystem::path& path);
    // Returns false, with the reason logged, when the file could not be written; the old file is
    // then untouched.
    static bool Save(const std::filesystem::path& path, const SavedExperiments& saved);
    // Renames the file to NAME.unreadable-YYYYMMDD-HHMMSS (with a counter if that exists too).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

private:
    static bool WriteReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace game

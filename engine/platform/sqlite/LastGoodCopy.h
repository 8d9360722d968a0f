// The one copy of the preference store kept beside it (FILE_NAME followed by SUFFIX) as it was at
// the last start whose store passed its check. When a later check fails, the values that can no
// longer be read are taken from here. Made with SQLite's online backup into a temporary file,
// synced, then renamed over the previous copy, so that a crash while copying leaves the previous
// copy whole.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class LastGoodCopy {
public:
    static constexpr const char* SUFFIX = ".last-good";

    explicit LastGoodCopy(const std::filesystem::path& storeFile);

    const std::filesystem::path& Path() const { return path; }
    bool Exists() const;
    // Replaces the copy with the database db as it is now. Logs and returns false on failure; the
    // previous copy then stays.
    bool Take(sqlite3* db) const;
    // For a reset: the copy holds everything the store held.
    bool Remove() const;

private:
    std::filesystem::path path;
};

}  // namespace engine

// The one copy of the preference store kept beside it (FILE_NAME followed by SUFFIX) as it was at
// the last start whose store passed its check. When a later check fails, the values that can no
// longer be read are taken from here. Made with SQLite's online backup into a temporary file,
// synced, then renamed over the previous copy, so that a crash while copying leaves the previous
// copy whole. It logs nothing, so that it can be taken on a thread of its own.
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
    // Replaces the copy with the database db as it is now. False with the reason in error on
    // failure; the previous copy then stays.
    bool Take(sqlite3* db, std::string& error) const;
    // The same through a connection of its own to the store file (read only), for a thread that
    // must not share the store's connection. Returns the reason it failed, empty when renewed.
    std::string TakeFromFile(const std::filesystem::path& storeFile) const;
    // For a reset: the copy holds everything the store held.
    bool Remove() const;

private:
    std::filesystem::path path;
};

}  // namespace engine

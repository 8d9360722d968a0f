// Copies of a SQLite store through SQLite's online backup: a copy taken from a live file is one
// consistent snapshot (every write committed before it began, none half done), and the writers
// of a running server go on meanwhile.
#pragma once

#include "engine/serial/Result.h"

#include <filesystem>

namespace server {

class SqliteBackup {
public:
    // Writes a copy of `database` to `copy` (replacing a file there).
    static engine::serial::Status Copy(const std::filesystem::path& database, const std::filesystem::path& copy);
    // Checks that `copy` is a whole store (integrity check, its tables there), then puts it in
    // place of `database`'s contents.
    static engine::serial::Status Restore(const std::filesystem::path& copy, const std::filesystem::path& database);
    // "ok", or what SQLite's integrity check found wrong.
    static engine::serial::Status Check(const std::filesystem::path& file);
};

}  // namespace server

/*
 * Copies a SQLite store to a file or puts such a copy back, and turns each outcome into one
 * printed line and an exit code, 0 for success and 1 for failure. Backup works beside its target:
 * it copies, checks the copy, and only then renames it into place. Restore hands the file and the
 * database path to SqliteBackup and reports the result. Both turn a PostgreSQL store away first,
 * before touching any file.
 */
#include "server/ops/BackupCommand.h"

#include "server/store/sqlite/SqliteBackup.h"

#include <filesystem>

namespace server {

namespace {

constexpr const char* PG_DUMP =
    "a PostgreSQL store is backed up with pg_dump -Fc -f FILE DATABASE and put back with pg_restore -d DATABASE FILE";

}  // namespace

int BackupCommand::Backup(ClassStore& store, const std::string& file, std::FILE* out, std::FILE* err) {
    if (store.BackendName() != "sqlite") {
        std::fprintf(err, "backup: %s.\n", PG_DUMP);
        return 1;
    }
    const std::filesystem::path target(file);
    // In the target's own folder, so the later rename stays on one file system: "/b/class.db" is
    // written as "/b/class.db.partial".
    const std::filesystem::path partial = target.string() + ".partial";
    std::error_code ignored;
    // Clears what an interrupted earlier backup may have left under this name.
    std::filesystem::remove(partial, ignored);
    // Written beside the target first, so that a copy cut short never replaces a good one.
    if (Status copied = store.BackupTo(partial); !copied) {
        std::filesystem::remove(partial, ignored);
        std::fprintf(err, "backup: %s\n", copied.ErrorMessage().c_str());
        return 1;
    }
    // The check must come before the rename: a copy that fails it is deleted, and the backup
    // already at the target stays.
    if (Status checked = SqliteBackup::Check(partial); !checked) {
        std::filesystem::remove(partial, ignored);
        std::fprintf(err, "backup: the copy did not pass its check: %s\n", checked.ErrorMessage().c_str());
        return 1;
    }
    std::error_code moved;
    std::filesystem::rename(partial, target, moved);
    if (moved) {
        std::fprintf(err, "backup: cannot put the copy at %s: %s\n", file.c_str(), moved.message().c_str());
        return 1;
    }
    std::fprintf(out, "The store was copied to %s.\n", file.c_str());
    return 0;
}

int BackupCommand::Restore(const ServerSettings& settings, const std::string& file, std::FILE* out,
                           std::FILE* err) {
    // No store is passed in here, so the settings decide: a database URL means PostgreSQL.
    if (!settings.databaseUrl.empty()) {
        std::fprintf(err, "restore: %s.\n", PG_DUMP);
        return 1;
    }
    std::error_code error;
    // On a fresh machine the data folder may not exist yet, and the database is put inside it.
    std::filesystem::create_directories(settings.dataDir, error);
    const std::filesystem::path database = std::filesystem::path(settings.dataDir) / SQLITE_FILE_NAME;
    if (Status restored = SqliteBackup::Restore(file, database); !restored) {
        std::fprintf(err, "restore: %s; the store was not changed.\n", restored.ErrorMessage().c_str());
        return 1;
    }
    std::fprintf(out, "The store %s now holds the backup %s.\n", database.c_str(), file.c_str());
    return 0;
}

}  // namespace server

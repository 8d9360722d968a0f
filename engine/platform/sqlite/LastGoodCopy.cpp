#include "engine/platform/sqlite/LastGoodCopy.h"

#include "engine/files/AtomicFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// SQLite syncs the copy's pages as it commits them; the file is synced once more before the
// rename, as AtomicFile does, so that the rename never points at a file whose pages are not down.
bool SyncFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Copies every page of from into the file at to in one step.
bool Backup(sqlite3* from, const std::filesystem::path& to, std::string& error) {
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(to.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = copy ? sqlite3_errmsg(copy) : "out of memory";
        sqlite3_close_v2(copy);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", from, "main");
    int code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup) sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) error = sqlite3_errstr(code);
    sqlite3_close_v2(copy);
    return code == SQLITE_DONE;
}

}  // namespace

LastGoodCopy::LastGoodCopy(const std::filesystem::path& storeFile) : path(storeFile.string() + SUFFIX) {}

bool LastGoodCopy::Exists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool LastGoodCopy::Take(sqlite3* db, std::string& error) const {
    const std::filesystem::path temporary = path.string() + ".new";
    std::error_code removeError;
    std::filesystem::remove(temporary, removeError);
    bool taken = Backup(db, temporary, error);
    if (taken && !SyncFile(temporary)) {
        taken = false;
        error = "it could not be synced";
    }
    std::error_code renameError;
    if (taken) std::filesystem::rename(temporary, path, renameError);
    if (!taken || renameError) {
        std::filesystem::remove(temporary, removeError);
        if (taken) error = renameError.message();
        return false;
    }
    AtomicFile::SyncFolder(path.parent_path());
    return true;
}

std::string LastGoodCopy::TakeFromFile(const std::filesystem::path& storeFile) const {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    } else if (!Take(db, error) && error.empty()) {
        error = "unknown";
    }
    sqlite3_close_v2(db);
    return error;
}

bool LastGoodCopy::Remove() const {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error;
}

}  // namespace engine

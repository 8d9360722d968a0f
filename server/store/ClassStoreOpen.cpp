/*
 * Chooses the database from the form of the URL, opens it, and hands it to SqlClassStore, which
 * takes ownership and serves both kinds. A failure to open is passed on as an error with its
 * message.
 */
#include "server/store/ClassStore.h"

#include "server/store/SqlClassStore.h"
#include "server/store/postgres/PostgresDatabase.h"
#include "server/store/sqlite/SqliteDatabase.h"

#include <system_error>

namespace server {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

Result<std::unique_ptr<ClassStore>> OpenClassStore(const std::string& databaseUrl, const std::filesystem::path& dataDir) {
    if (databaseUrl.empty()) {
        std::error_code error;
        // The error_code form reports failure without throwing, and a folder that already exists
        // is no error.
        std::filesystem::create_directories(dataDir, error);
        if (error) return Error{"cannot create the data folder " + dataDir.string() + ": " + error.message()};
        auto database = SqliteDatabase::Open(dataDir / SQLITE_FILE_NAME);
        if (!database) return Error{database.ErrorMessage()};
        return SqlClassStore::Open(std::move(*database));
    }
    if (StartsWith(databaseUrl, "postgresql://") || StartsWith(databaseUrl, "postgres://")) {
        auto database = PostgresDatabase::Open(databaseUrl);
        if (!database) return Error{database.ErrorMessage()};
        return SqlClassStore::Open(std::move(*database));
    }
    return Error{"the database URL must start with postgresql:// (or be left out for the SQLite file)"};
}

}  // namespace server

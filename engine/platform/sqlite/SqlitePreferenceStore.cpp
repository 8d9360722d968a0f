#include "engine/platform/sqlite/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/sqlite/LastGoodCopy.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <algorithm>
#include <vector>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// The type a row was written with, kept beside the value so that a read with another type can
// give the default instead of a converted value.
constexpr int KIND_STRING = 1;
constexpr int KIND_INT = 2;
constexpr int KIND_FLOAT = 3;

constexpr int SYNCHRONOUS_FULL = 2;
// Only another process holding the file (a second copy of the app) makes SQLite wait.
constexpr int BUSY_TIMEOUT_MS = 1000;

constexpr const char* CREATE_SCHEMA_SQL =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// True when the error says the file itself is no database of ours, as opposed to a locked,
// unreadable or full disk, where the file must be left alone.
bool IsNotADatabase(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcTimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A read-only URI for a file that no one changes while it is open. Characters that a URI gives a
// meaning are escaped, so that any folder name works.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?immutable=1";
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::string_view reason) {
    std::string base = file.string() + "." + std::string(reason) + "-" + UtcTimeStamp();
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int number = 2; std::filesystem::exists(candidate, error); ++number) {
        candidate = base + "-" + std::to_string(number);
    }
    return candidate;
}

// Runs a query of one row and one column. Returns the SQLite result code of the first failure.
int QueryOne(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* column = sqlite3_column_text(statement, 0);
            text = column ? reinterpret_cast<const char*>(column) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            text.clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

int QueryInt(sqlite3* db, const char* sql, int& value) {
    std::string text;
    int code = QueryOne(db, sql, text);
    value = code == SQLITE_OK && !text.empty() ? std::atoi(text.c_str()) : 0;
    return code;
}

// SQLite binds a null pointer as SQL NULL, so an empty view must still point at characters.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::optional<PreferenceValue> ValueOfRow(sqlite3_stmt* statement) {
    switch (sqlite3_column_int(statement, 0)) {
        case KIND_STRING: {
            const void* data = sqlite3_column_blob(statement, 1);
            int size = sqlite3_column_bytes(statement, 1);
            return PreferenceValue(std::string(data ? static_cast<const char*>(data) : "", size));
        }
        case KIND_INT: return PreferenceValue(static_cast<std::int32_t>(sqlite3_column_int64(statement, 1)));
        case KIND_FLOAT:
            // SQLite stores a NaN as NULL.
            if (sqlite3_column_type(statement, 1) == SQLITE_NULL) {
                return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
            }
            return PreferenceValue(static_cast<float>(sqlite3_column_double(statement, 1)));
        default: return std::nullopt;
    }
}

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& folder)
    : filePath(folder / FILE_NAME) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    OpenResult result = OpenFile();
    // At most once a start, and only from a store that has just passed its check.
    if (result == OpenResult::Opened) {
        copying = std::async(std::launch::async,
                             [file = filePath] { return LastGoodCopy(file).TakeFromFile(file); });
    }
    if (result == OpenResult::NotAStore || result == OpenResult::NewerSchema) {
        MoveAside(result == OpenResult::NotAStore ? "invalid" : "newer");
        return;
    }
    if (result == OpenResult::CannotOpen && OpenReadOnly()) {
        Log::Error(fmt::format("Preference store {} can only be read (is its folder read-only?); its values are used, "
                               "but nothing of this run can be stored in it.",
                               filePath.string()));
        return;
    }
    if (result == OpenResult::CannotOpen) {
        Log::Error(fmt::format("Preference store {} could not be opened; preferences of this run are kept in memory only.",
                               filePath.string()));
        OpenInMemory();
    }
}

// A folder that cannot be written keeps SQLite from making the WAL's index beside the file. A
// store closed cleanly has no WAL left, so it can then be read as an unchanging file.
bool SqlitePreferenceStore::OpenReadOnly() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) return false;
    const std::string immutable = ImmutableUri(filePath);
    const std::filesystem::path wal = filePath.string() + "-wal";
    for (const std::string& name : {filePath.string(), immutable}) {
        if (name == immutable && std::filesystem::exists(wal, error) && std::filesystem::file_size(wal, error) > 0) {
            break;  // its last writes are in the WAL, which an unchanging read would not see
        }
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            CheckSchema() == OpenResult::Opened && PrepareStatements()) {
            sqlite3_extended_result_codes(db, 1);
            readOnly = true;
            return true;
        }
        Close();
    }
    return false;
}

// A folder that was read-only can be written again (a teacher fixed its rights, a disk was
// remounted): a cheap check of the folder first, since every write of a read-only store asks.
bool SqlitePreferenceStore::ReopenForWriting() {
    if (::access(filePath.parent_path().c_str(), W_OK) != 0) return false;
    Close();
    if (OpenFile() == OpenResult::Opened) {
        Log::Info(fmt::format("Preference store {} can be written again.", filePath.string()));
        return true;
    }
    if (!OpenReadOnly()) OpenInMemory();
    return false;
}

// The folder may have become usable (a drive plugged back in, the file blocking the folder's path
// removed, the folder's rights fixed): the store is then created there with every value of this
// run. Only where no store file exists yet: a file that exists but could not be opened holds the
// student's earlier values, which this run never read, and a value written over one of them now
// would replace it with what an empty start in memory made of it. The next start opens that file.
bool SqlitePreferenceStore::MoveOntoDisk() {
    const std::filesystem::path folder = filePath.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || ::access(folder.c_str(), W_OK) != 0) return false;
    // An empty file is what a failed try of our own leaves behind (a full disk).
    if (std::filesystem::exists(filePath, error) && std::filesystem::file_size(filePath, error) != 0) return false;
    sqlite3* memory = db;
    readStatement.reset();
    hasStatement.reset();
    writeStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    db = nullptr;
    if (OpenFile() == OpenResult::Opened) {
        inMemory = false;
        const int carried = CarryRowsFrom(memory, Carry::All);
        sqlite3_close_v2(memory);
        Log::Info(fmt::format("Preference store {} could be created now; the values this run kept in memory ({}) are stored in it.",
                              filePath.string(), carried));
        return true;
    }
    Close();
    db = memory;
    inMemory = true;
    if (!PrepareStatements()) Close();
    return false;
}

// Reads row by row, so that a damaged page loses only the rows on it.
int SqlitePreferenceStore::CarryReadableRows(const std::filesystem::path& aside, Carry carry) {
    // Without a WAL beside it the copy is read as an unchanging file, which leaves no index or log
    // files next to it.
    std::error_code error;
    const bool hasLog = std::filesystem::exists(aside.string() + "-wal", error);
    const std::string name = hasLog ? aside.string() : ImmutableUri(aside);
    sqlite3* old = nullptr;
    if (sqlite3_open_v2(name.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(old);
        return 0;
    }
    const int carried = CarryRowsFrom(old, carry);
    sqlite3_close_v2(old);
    return carried;
}

// The rows are found both by their numbers and through the key index, since either tree may be
// the damaged one.
int SqlitePreferenceStore::CarryRowsFrom(sqlite3* old, Carry carry) {
    std::vector<sqlite3_int64> rows;
    auto collect = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(old, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(statement, 0));
        }
        sqlite3_finalize(statement);
    };
    std::string highest;
    if (QueryOne(old, "SELECT max(rowid) FROM preferences", highest) == SQLITE_OK && !highest.empty()) {
        for (sqlite3_int64 row = 1; row <= std::atoll(highest.c_str()); ++row) rows.push_back(row);
    }
    collect("SELECT rowid FROM preferences INDEXED BY sqlite_autoindex_preferences_1");
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int carried = 0;
    sqlite3_stmt* read = nullptr;
    // Kind and value first, where ValueOfRow reads them.
    sqlite3_prepare_v2(old, "SELECT kind, value, key FROM preferences WHERE rowid = ?1", -1, &read, nullptr);
    for (sqlite3_int64 row : rows) {
        if (!read) break;
        sqlite3_bind_int64(read, 1, row);
        if (sqlite3_step(read) == SQLITE_ROW && sqlite3_column_type(read, 2) == SQLITE_TEXT) {
            const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)), sqlite3_column_bytes(read, 2));
            std::optional<PreferenceValue> value = ValueOfRow(read);
            if (value && (carry == Carry::All || !HasKey(key)) && Write(key, *value)) ++carried;
        }
        sqlite3_reset(read);
    }
    sqlite3_finalize(read);
    return carried;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    FinishCopy(true);
    Close();
}

void SqlitePreferenceStore::FinishCopy(bool wait) const {
    if (!copying.valid()) return;
    if (!wait && copying.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const std::string error = copying.get();
    if (error.empty()) return;
    Log::Warning(fmt::format("Preference store: the last good copy {} could not be renewed ({}); the previous copy, "
                             "if any, stays.",
                             LastGoodCopy(filePath).Path().string(), error));
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile() {
    if (sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Warning(fmt::format("Preference store: {}", db ? sqlite3_errmsg(db) : "out of memory"));
        Close();
        return OpenResult::CannotOpen;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    OpenResult result = CheckSchema();
    if (result == OpenResult::Opened && !(ConfigureDurability() && CreateSchema() && PrepareStatements())) {
        result = OpenResult::CannotOpen;
    }
    if (result != OpenResult::Opened) {
        Close();
        return result;
    }
    persistent = true;
    return result;
}

// Reads only: nothing may be written to a file before it is known to be a store of ours.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::CheckSchema() {
    auto failure = [](int code) { return IsNotADatabase(code) ? OpenResult::NotAStore : OpenResult::CannotOpen; };
    int version = 0;
    if (int code = QueryInt(db, "PRAGMA user_version", version); code != SQLITE_OK) return failure(code);
    std::string check;
    if (int code = QueryOne(db, "PRAGMA quick_check", check); code != SQLITE_OK) return failure(code);
    if (check != "ok") return OpenResult::NotAStore;
    if (version > SCHEMA_VERSION) return OpenResult::NewerSchema;
    if (version == 0) {
        // A fresh file has no schema objects yet; any other database without our version is not ours.
        int objects = 0;
        if (int code = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects); code != SQLITE_OK) {
            return failure(code);
        }
        return objects == 0 ? OpenResult::Opened : OpenResult::NotAStore;
    }
    sqlite3_stmt* probe = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return code == SQLITE_OK ? OpenResult::Opened : OpenResult::NotAStore;
}

// WAL with synchronous=FULL syncs the log on every commit, which is what makes a write durable
// on return; NORMAL would only sync at checkpoints.
bool SqlitePreferenceStore::ConfigureDurability() {
    // Histories are stored as one large string; 16 KB pages write them in a quarter of the
    // system calls of the 4 KB default (a 1 MB durable write: about 3.9 ms instead of 5.7 ms).
    // Only takes effect on a file that has no pages yet.
    sqlite3_exec(db, "PRAGMA page_size=16384", nullptr, nullptr, nullptr);
    std::string mode;
    if (QueryOne(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK) return false;
    if (mode != "wal") {
        Log::Warning(fmt::format("Preference store: WAL is not available here (journal mode {}); writes stay durable.", mode));
    }
    int synchronous = 0;
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        QueryInt(db, "PRAGMA synchronous", synchronous) != SQLITE_OK || synchronous != SYNCHRONOUS_FULL) {
        Log::Error("Preference store: synchronous=FULL could not be set, so writes would not be durable.");
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::CreateSchema() {
    int version = 0;
    if (QueryInt(db, "PRAGMA user_version", version) != SQLITE_OK) return false;
    if (version == SCHEMA_VERSION) return true;
    if (sqlite3_exec(db, CREATE_SCHEMA_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(fmt::format("Preference store: could not create its table: {}", sqlite3_errmsg(db)));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::PrepareStatements() {
    auto prepare = [this](Statement& target, const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        target.reset(statement);
        return code == SQLITE_OK;
    };
    return prepare(readStatement, "SELECT kind, value FROM preferences WHERE key = ?1") &&
           prepare(hasStatement, "SELECT 1 FROM preferences WHERE key = ?1") &&
           prepare(writeStatement,
                   "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           prepare(deleteStatement, "DELETE FROM preferences WHERE key = ?1") &&
           prepare(deleteAllStatement, "DELETE FROM preferences");
}

void SqlitePreferenceStore::OpenInMemory() {
    Close();
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !CreateSchema() || !PrepareStatements()) {
        Log::Error("Preference store: not even an in-memory store could be opened; nothing will be stored.");
        Close();
        return;
    }
    inMemory = true;
}

void SqlitePreferenceStore::Close() {
    readStatement.reset();
    hasStatement.reset();
    writeStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    persistent = false;
    readOnly = false;
    inMemory = false;
}

// The file is renamed, never overwritten, so that its contents can still be recovered by hand.
// The WAL and index files travel with it: the WAL holds committed writes of that database.
void SqlitePreferenceStore::MoveAside(std::string_view reason) {
    std::filesystem::path aside = FreeAsideName(filePath, reason);
    std::string what = reason == "newer" ? "is from a newer version of mindlab" : "is not a valid preference store";
    std::error_code error;
    std::filesystem::rename(filePath, aside, error);
    if (error) {
        Log::Error(fmt::format("Preference store {} {} and could not be moved aside ({}); it is left untouched and "
                               "preferences of this run are kept in memory only.",
                               filePath.string(), what, error.message()));
        OpenInMemory();
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = filePath.string() + suffix;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, aside.string() + suffix, error);
        }
    }
    if (OpenFile() != OpenResult::Opened) {
        Log::Error(fmt::format("Preference store {} {} and was moved to {}; a new store could not be created, so "
                               "preferences of this run are kept in memory only.",
                               filePath.string(), what, aside.string()));
        OpenInMemory();
        return;
    }
    // A store from a newer app is left as it is: its rows may mean something else to that app.
    if (reason == "newer") {
        Log::Error(fmt::format("Preference store {} {}; moved it to {} and started a new store.", filePath.string(),
                               what, aside.string()));
        return;
    }
    const int carried = CarryReadableRows(aside, Carry::All);
    const LastGoodCopy copy(filePath);
    const int restored = copy.Exists() ? CarryReadableRows(copy.Path(), Carry::MissingKeys) : 0;
    Log::Error(fmt::format("Preference store {} {}; moved it to {} and started a new store with the {} values that "
                           "could still be read{}.",
                           filePath.string(), what, aside.string(), carried,
                           copy.Exists() ? fmt::format(" and {} more from the last good copy {}", restored,
                                                       copy.Path().string())
                                         : std::string(", and no last good copy to take the others from")));
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what) const {
    int code = sqlite3_step(statement);
    bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) Log::Error(fmt::format("Preference store could not {}: {}", what, sqlite3_errmsg(db)));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    if (!hasStatement) return false;
    sqlite3_stmt* statement = hasStatement.get();
    BindText(statement, 1, key);
    bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return found;
}

std::optional<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) const {
    if (!readStatement) return std::nullopt;
    sqlite3_stmt* statement = readStatement.get();
    BindText(statement, 1, key);
    std::optional<PreferenceValue> value;
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        value = ValueOfRow(statement);
    } else if (code != SQLITE_DONE) {
        Log::Error(fmt::format("Preference store could not read {}: {}", key, sqlite3_errmsg(db)));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return value;
}

bool SqlitePreferenceStore::Write(std::string_view key, PreferenceValue value) {
    FinishCopy(false);
    if (readOnly && !ReopenForWriting()) return false;
    // Kept in memory, so that this run goes on with it, but reported as not stored.
    const bool onDevice = !inMemory || MoveOntoDisk();
    if (!writeStatement) return false;
    sqlite3_stmt* statement = writeStatement.get();
    BindText(statement, 1, key);
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_int(statement, 2, KIND_STRING);
        BindText(statement, 3, *text);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 2, KIND_INT);
        sqlite3_bind_int(statement, 3, *number);
    } else {
        float real = std::get<float>(value);
        sqlite3_bind_int(statement, 2, KIND_FLOAT);
        if (std::isnan(real)) {
            sqlite3_bind_null(statement, 3);
        } else {
            sqlite3_bind_double(statement, 3, real);
        }
    }
    return Run(statement, fmt::format("write {}", key)) && onDevice;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (readOnly && !ReopenForWriting()) return false;
    const bool onDevice = !inMemory || MoveOntoDisk();
    if (!deleteStatement) return false;
    BindText(deleteStatement.get(), 1, key);
    return Run(deleteStatement.get(), fmt::format("delete {}", key)) && onDevice;
}

// Deleting every key also deletes every copy of them beside the store: the last good copy and any
// damaged store moved aside, so that nothing deleted comes back from them.
bool SqlitePreferenceStore::DeleteAll() {
    // A copy still being taken would bring back what is deleted here.
    FinishCopy(true);
    if (readOnly && !ReopenForWriting()) return false;
    const bool onDevice = !inMemory || MoveOntoDisk();
    if (!deleteAllStatement) return false;
    if (!Run(deleteAllStatement.get(), "delete all keys")) return false;
    if (onDevice) RemoveCopies();
    return onDevice;
}

void SqlitePreferenceStore::RemoveCopies() const {
    // The store's own log and index are FILE_NAME-wal and -shm; every copy is FILE_NAME followed by a dot.
    const std::string prefix = filePath.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(filePath.parent_path(), error)) {
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        std::error_code removeError;
        std::filesystem::remove(entry.path(), removeError);
        if (removeError) {
            Log::Error(fmt::format("Preference store: the copy {} could not be deleted ({}).", entry.path().string(),
                                   removeError.message()));
        }
    }
}

}  // namespace engine

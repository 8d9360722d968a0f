#include "server/store/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <cctype>
#include <mutex>

namespace server {

namespace {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

// Another process on the same file (add-teacher or export-csv beside a running server) can hold
// the write lock for a moment; waiting this long covers any one of our transactions.
constexpr int BUSY_TIMEOUT_MS = 5000;

// "$3" becomes "?3": SQLite binds numbered parameters by that number, as PostgreSQL does.
std::string NumberedParameters(std::string_view sql) {
    std::string text(sql);
    // Just the dollar sign is replaced and the digits stay, so "a = $12" becomes "a = ?12".
    // Stopping one short of the end keeps the look at i + 1 in range, also for empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '$' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) text[i] = '?';
    }
    return text;
}

// Resets a statement when a query leaves, however it leaves.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        // A statement that is not reset can hold its read transaction open and refuses new
        // bindings. Clearing the bindings then sets the parameters to NULL, so no value leaks into
        // the next use.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

SqlValue Cell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_NULL: return std::monostate{};
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The size is asked for after the text, because fetching the text may convert the
            // value and change its length. Passing the size also keeps zero bytes inside the
            // value.
            const int size = sqlite3_column_bytes(statement, column);
            return std::string(text ? text : "", static_cast<std::size_t>(size));
        }
    }
}

// SQLite counts the memory it holds under one lock of the whole process, taken on every allocation
// of every connection: with the writer and dozens of readers at work that lock is where their time
// goes. The count is never read here, so it is switched off before SQLite starts (a process that
// started SQLite already keeps its count: the call then changes nothing).
void StopCountingMemory() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

Result<std::unique_ptr<SqliteConnection>> SqliteConnection::Open(const std::filesystem::path& file) {
    StopCountingMemory();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Error{"cannot open the database " + file.string() + ": " + message};
    }
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    Status status = connection->ExecuteScript(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    if (!status) return Error{"cannot set up the database " + file.string() + ": " + status.ErrorMessage()};
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses to close a handle that still has unfinalized statements.
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
}

Error SqliteConnection::Failure(std::string_view what) const {
    return Error{std::string(what) + ": " + sqlite3_errmsg(db)};
}

Status SqliteConnection::ExecuteScript(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return Error{text};
    }
    return {};
}

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db) == 0; }

Result<sqlite3_stmt*> SqliteConnection::Prepare(std::string_view sql) {
    std::string key(sql);
    // The key is the text as the caller wrote it, so a repeated query skips both the rewriting and
    // the parsing.
    if (auto found = statements.find(key); found != statements.end()) return found->second;
    const std::string text = NumberedParameters(sql);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        return Failure("cannot prepare a statement");
    }
    statements.emplace(std::move(key), statement);
    return statement;
}

Status SqliteConnection::Bind(sqlite3_stmt* statement, const SqlParams& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        int code = SQLITE_OK;
        const SqlValue& value = params[i];
        if (auto* number = std::get_if<std::int64_t>(&value)) {
            code = sqlite3_bind_int64(statement, index, *number);
        } else if (auto* real = std::get_if<double>(&value)) {
            code = sqlite3_bind_double(statement, index, *real);
        } else if (auto* text = std::get_if<std::string>(&value)) {
            // The values outlive the statement's use: Query resets it and clears them before it returns.
            code = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
            code = sqlite3_bind_null(statement, index);
        }
        if (code != SQLITE_OK) return Failure("cannot bind a value");
    }
    return {};
}

Status SqliteConnection::Execute(std::string_view sql, const SqlParams& params) {
    // Returning true keeps the step loop going until the statement is done, even if it yields
    // rows.
    return Query(sql, params, [](const SqlRow&) { return true; });
}

Status SqliteConnection::Query(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) {
    Result<sqlite3_stmt*> prepared = Prepare(sql);
    if (!prepared) return Error{prepared.ErrorMessage()};
    sqlite3_stmt* statement = *prepared;
    // Declared before Bind so that a failed bind also leaves the cached statement clean for its
    // next use.
    ResetOnExit reset{statement};
    if (Status bound = Bind(statement, params); !bound) return bound;
    const int columns = sqlite3_column_count(statement);
    SqlRow row;
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) return {};
        if (code != SQLITE_ROW) return Failure("a statement failed");
        // One row object is refilled for each result, so a visitor must copy what it wants to
        // keep.
        row.cells.clear();
        for (int column = 0; column < columns; ++column) row.cells.push_back(Cell(statement, column));
        // A visitor that returns false ends the query early, and that counts as success.
        if (!visit(row)) return {};
    }
}

}  // namespace server

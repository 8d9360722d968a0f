#include "server/store/StoreSchema.h"

#include "server/store/TrialSums.h"

#include <string>
#include <vector>

namespace server {

namespace {

// Booleans are stored as 0 and 1 in INTEGER columns on both back-ends, so that one set of
// statements reads them the same way.
const std::vector<std::string> TABLES = {
    "CREATE TABLE IF NOT EXISTS teachers ("
    " id {ID}, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
    " failed_sign_ins INTEGER NOT NULL DEFAULT 0, locked_until BIGINT NOT NULL DEFAULT 0,"
    " is_admin INTEGER NOT NULL DEFAULT 0)",

    "CREATE TABLE IF NOT EXISTS classes ("
    " id {ID}, code TEXT NOT NULL, code_key TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
    " closed INTEGER NOT NULL DEFAULT 0, created_at BIGINT NOT NULL, owner_id BIGINT REFERENCES teachers(id))",

    // A student is a nickname on a device in a class: on a shared laptop whose data was deleted the
    // device stays and the next student comes with another nickname. The device's row without a
    // nickname holds the runs posted without one and the device's join notices.
    "CREATE TABLE IF NOT EXISTS students ("
    " id {ID}, class_id BIGINT NOT NULL REFERENCES classes(id), device_id TEXT NOT NULL,"
    " nickname TEXT NOT NULL DEFAULT '', split_test TEXT NOT NULL DEFAULT '',"
    " first_seen BIGINT NOT NULL, last_seen BIGINT NOT NULL, UNIQUE (class_id, device_id, nickname))",
    "CREATE INDEX IF NOT EXISTS students_by_nickname ON students (class_id, nickname)",

    "CREATE TABLE IF NOT EXISTS runs ("
    " id {ID}, class_id BIGINT NOT NULL REFERENCES classes(id), student_id BIGINT REFERENCES students(id),"
    " player_id TEXT NOT NULL, device_id TEXT NOT NULL DEFAULT '', split_test TEXT NOT NULL,"
    " game_id TEXT NOT NULL, entry_time TEXT NOT NULL, entry_ms BIGINT NOT NULL, received_at BIGINT NOT NULL,"
    " kind INTEGER NOT NULL, experiment TEXT NOT NULL, treatment TEXT NOT NULL, test_type TEXT NOT NULL,"
    " trial_count INTEGER NOT NULL DEFAULT 0,"
    " response_time {REAL}, pattern TEXT, has_target INTEGER, player_response INTEGER, num_targets INTEGER,"
    " is_word INTEGER, word_order INTEGER, is_match INTEGER, correct INTEGER, d_score {REAL}, gender INTEGER,"
    " old_body TEXT, old_hash TEXT UNIQUE, clean_body TEXT, clean_hash TEXT UNIQUE)",
    "CREATE INDEX IF NOT EXISTS runs_by_class ON runs (class_id, id)",
    "CREATE INDEX IF NOT EXISTS runs_by_entry ON runs (class_id, kind, entry_ms)",
    "CREATE INDEX IF NOT EXISTS runs_by_student ON runs (student_id)",

    "CREATE TABLE IF NOT EXISTS search_trials ("
    " run_id BIGINT NOT NULL REFERENCES runs(id), trial_index INTEGER NOT NULL, class_id BIGINT NOT NULL,"
    " response_time {REAL} NOT NULL, pattern TEXT NOT NULL, has_target INTEGER NOT NULL,"
    " player_response INTEGER NOT NULL, num_targets INTEGER NOT NULL, PRIMARY KEY (run_id, trial_index))",
    "CREATE INDEX IF NOT EXISTS search_trials_by_class ON search_trials (class_id, run_id, trial_index)",

    "CREATE TABLE IF NOT EXISTS stroop_trials ("
    " run_id BIGINT NOT NULL REFERENCES runs(id), trial_index INTEGER NOT NULL, class_id BIGINT NOT NULL,"
    " response_time {REAL} NOT NULL, is_word INTEGER NOT NULL, word_order INTEGER NOT NULL,"
    " is_match INTEGER NOT NULL, correct INTEGER NOT NULL, test_type INTEGER NOT NULL,"
    " PRIMARY KEY (run_id, trial_index))",
    "CREATE INDEX IF NOT EXISTS stroop_trials_by_class ON stroop_trials (class_id, run_id, trial_index)",

    // The game-data envelope's own texts of an implicit association test run, which its trial
    // record names exactly (the run row keeps the texts of whichever envelope came first).
    "CREATE TABLE IF NOT EXISTS run_keys ("
    " run_id BIGINT PRIMARY KEY REFERENCES runs(id), class_id BIGINT NOT NULL, device_id TEXT NOT NULL,"
    " player_id TEXT NOT NULL, entry_time TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS run_keys_by_texts ON run_keys (class_id, device_id, player_id, entry_time)",

    // The trial record of an implicit association test run, paired with its run once both are in.
    "CREATE TABLE IF NOT EXISTS iat_records ("
    " id {ID}, class_id BIGINT NOT NULL REFERENCES classes(id), run_id BIGINT REFERENCES runs(id),"
    " body TEXT NOT NULL, body_hash TEXT NOT NULL UNIQUE, received_at BIGINT NOT NULL,"
    " player_id TEXT NOT NULL, entry_time TEXT NOT NULL, device_id TEXT NOT NULL, split_test TEXT NOT NULL,"
    " game_id TEXT NOT NULL, variant TEXT NOT NULL, gender INTEGER NOT NULL, app_score TEXT NOT NULL,"
    " standard_d {REAL}, slow_trials INTEGER NOT NULL, fast_trials INTEGER NOT NULL,"
    " too_fast INTEGER NOT NULL, trial_count INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS iat_records_by_texts ON iat_records (class_id, device_id, player_id, entry_time)",
    "CREATE INDEX IF NOT EXISTS iat_records_by_run ON iat_records (run_id)",

    "CREATE TABLE IF NOT EXISTS iat_trials ("
    " record_id BIGINT NOT NULL REFERENCES iat_records(id), trial_index INTEGER NOT NULL,"
    " class_id BIGINT NOT NULL, part INTEGER NOT NULL, pattern TEXT NOT NULL, word TEXT NOT NULL,"
    " category TEXT NOT NULL, side TEXT NOT NULL, response_time {REAL} NOT NULL, error INTEGER NOT NULL,"
    " PRIMARY KEY (record_id, trial_index))",
    "CREATE INDEX IF NOT EXISTS iat_trials_by_class ON iat_trials (class_id, record_id, trial_index)",

    "CREATE TABLE IF NOT EXISTS sessions ("
    " token_hash TEXT PRIMARY KEY, teacher_id BIGINT NOT NULL REFERENCES teachers(id) ON DELETE CASCADE,"
    " csrf_token TEXT NOT NULL, created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",

    "CREATE TABLE IF NOT EXISTS filter_words (word TEXT PRIMARY KEY)",
};

// Columns added after a store's first release: a store made before them gets them on opening.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* definition;
};
const std::vector<AddedColumn> ADDED_COLUMNS = {
    {"teachers", "is_admin", "INTEGER NOT NULL DEFAULT 0"},
    {"classes", "owner_id", "BIGINT REFERENCES teachers(id)"},
};

engine::serial::Status AddMissingColumns(SqlSession& session, SqlDialect dialect) {
    const char* exists = dialect == SqlDialect::Sqlite
                             ? "SELECT 1 FROM pragma_table_info($1) WHERE name = $2"
                             : "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
                               " AND table_name = $1 AND column_name = $2";
    for (const AddedColumn& added : ADDED_COLUMNS) {
        auto found = QueryRow(session, exists, {SqlText(added.table), SqlText(added.column)});
        if (!found) return engine::serial::Error{found.ErrorMessage()};
        if (*found) continue;
        const std::string alter =
            std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.definition;
        if (auto status = session.Execute(alter); !status) {
            return engine::serial::Error{"cannot add the column " + std::string(added.column) + ": " +
                                         status.ErrorMessage()};
        }
    }
    return {};
}

engine::serial::Result<bool> TableExists(SqlSession& session, SqlDialect dialect, const char* table) {
    const char* sql = dialect == SqlDialect::Sqlite
                          ? "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1"
                          : "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema()"
                            " AND table_name = $1";
    auto found = QueryRow(session, sql, {SqlText(table)});
    if (!found) return engine::serial::Error{found.ErrorMessage()};
    return found->has_value();
}

std::string ForDialect(std::string sql, SqlDialect dialect) {
    const auto replace = [&sql](const std::string& from, const std::string& to) {
        for (std::size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
            sql.replace(at, from.size(), to);
    };
    // SQLite makes a column its row id only when it is declared exactly "INTEGER PRIMARY KEY".
    replace("{ID}", dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY");
    replace("{REAL}", dialect == SqlDialect::Sqlite ? "REAL" : "DOUBLE PRECISION");
    return sql;
}

}  // namespace

engine::serial::Status CreateSchema(SqlSession& session, SqlDialect dialect) {
    // Two servers starting on one PostgreSQL database at once must not race on CREATE.
    if (auto locked = session.SerializeOn(0); !locked) return locked;
    // A store made before the pictures' sums were kept gets them worked out once, from its trials.
    auto summed = TableExists(session, dialect, "search_sums");
    if (!summed) return engine::serial::Error{"cannot read the tables: " + summed.ErrorMessage()};
    std::vector<std::string> tables = TABLES;
    tables.insert(tables.end(), TrialSums::Tables().begin(), TrialSums::Tables().end());
    for (const std::string& table : tables) {
        if (auto status = session.Execute(ForDialect(table, dialect)); !status) {
            return engine::serial::Error{"cannot create the tables: " + status.ErrorMessage()};
        }
    }
    if (auto added = AddMissingColumns(session, dialect); !added) return added;
    if (!*summed) {
        if (auto built = TrialSums::RebuildAllClasses(session); !built) {
            return engine::serial::Error{"cannot work out the sums of the class pictures: " + built.ErrorMessage()};
        }
    }
    return {};
}

}  // namespace server

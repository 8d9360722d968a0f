// The class server's storage, one interface over two back-ends: SQLite (one file in the server's
// data folder, the default) and PostgreSQL through libpq. Every call is safe from any thread; every
// value reaches the database as a bound parameter. Failures come back as a Result or Status whose
// message says what failed; nothing throws.
#pragma once

#include "engine/serial/Result.h"
#include "server/store/IncomingEnvelope.h"
#include "server/store/IncomingIatRecord.h"
#include "server/store/PictureRows.h"
#include "server/store/StoreRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

enum class RunBodies { Omitted, Included };

// Row callbacks return false to stop the walk early (a download whose client has gone away).
using RunVisitor = std::function<bool(const RunRecord&)>;
using SearchTrialVisitor = std::function<bool(const RunRecord& run, const SearchTrialRecord& trial)>;
using StroopTrialVisitor = std::function<bool(const RunRecord& run, const StroopTrialRecord& trial)>;
using IatTrialVisitor = std::function<bool(const IatRecordRow& record, const IatTrialRecord& trial)>;

class ClassStore {
public:
    virtual ~ClassStore() = default;

    // "sqlite" or "postgresql", for log lines.
    virtual std::string BackendName() const = 0;

    // Classes. A portal code is unique without regard to case; CreateClass refuses a taken one.
    virtual Result<ClassRecord> CreateClass(const std::string& code, const std::string& name, std::int64_t now) = 0;
    virtual Status RenameClass(RowId classId, const std::string& name) = 0;
    virtual Status SetClassClosed(RowId classId, bool closed) = 0;
    virtual Result<std::vector<ClassRecord>> Classes() = 0;  // by name
    virtual Result<std::optional<ClassRecord>> FindClass(RowId classId) = 0;
    virtual Result<std::optional<ClassRecord>> FindClassByCode(const std::string& code) = 0;

    // Students. A student is a nickname on a device in a class. NoteStudent records a device joining
    // a class (or seen again) as its row without a nickname; the runs it posts land on the row of
    // their nickname, and bring the group.
    virtual Result<StudentRecord> NoteStudent(RowId classId, const std::string& deviceID, std::int64_t now) = 0;
    virtual Result<std::vector<StudentRecord>> Students(RowId classId) = 0;  // by nickname

    // Runs. The older and the game-data envelope of one run are paired into one row: same class,
    // game, experiment and kind of run, player (or both a random GUID), entry times within a few
    // seconds, and, where both carry it, the same first response time.
    virtual Result<StoredEnvelope> StoreEnvelope(const IncomingEnvelope& envelope) = 0;
    virtual Result<std::int64_t> RunCount(RowId classId) = 0;
    // Runs of a class, oldest first, one at a time (never the whole class in memory).
    virtual Status ForEachRun(RowId classId, RunBodies bodies, const RunVisitor& visit) = 0;
    virtual Result<std::optional<RunRecord>> FindRun(RowId runId, RunBodies bodies) = 0;
    // Trials of a class's runs, by run and then answer order; the run carries no bodies.
    virtual Status ForEachSearchTrial(RowId classId, const SearchTrialVisitor& visit) = 0;
    virtual Status ForEachStroopTrial(RowId classId, const StroopTrialVisitor& visit) = 0;

    // Trial records of implicit association test runs: stored once however often they arrive, and
    // paired with the run whose game-data envelope has the same class, device, player and entry
    // time texts, whichever of the two comes first.
    virtual Result<StoredIatRecord> StoreIatRecord(const IncomingIatRecord& record) = 0;
    // Their trials, by record and then answer order; the record carries its body.
    virtual Status ForEachIatTrial(RowId classId, const IatTrialVisitor& visit) = 0;

    // What the class's pictures are built from, summed by the database in one pass per experiment
    // (see PictureRows.h); IatScores has one row per implicit association test run.
    virtual Result<std::vector<SearchCellRow>> SearchCells(RowId classId) = 0;
    virtual Result<std::vector<StroopCellRow>> StroopCells(RowId classId) = 0;
    virtual Result<std::vector<IatScoreRow>> IatScores(RowId classId) = 0;

    // Teachers. SaveTeacher adds one, or gives an existing one a new password and clears its
    // lock-out.
    virtual Result<TeacherRecord> SaveTeacher(const std::string& name, const std::string& passwordHash) = 0;
    virtual Result<std::optional<TeacherRecord>> FindTeacher(const std::string& name) = 0;
    virtual Result<std::optional<TeacherRecord>> FindTeacherById(RowId teacherId) = 0;
    // Counts one wrong password in one statement (two requests at once both count); the count
    // reaching `limit` locks the name until now + lockSeconds and starts the count again.
    virtual Result<TeacherRecord> RecordFailedSignIn(RowId teacherId, std::int64_t now, std::int32_t limit,
                                                     std::int64_t lockSeconds) = 0;
    virtual Status ClearFailedSignIns(RowId teacherId) = 0;

    // Sessions, found by the hash of their cookie's token.
    virtual Status CreateSession(const SessionRecord& session) = 0;
    virtual Result<std::optional<SessionRecord>> FindSession(const std::string& tokenHash) = 0;
    virtual Status DeleteSession(const std::string& tokenHash) = 0;
    virtual Status DeleteExpiredSessions(std::int64_t now) = 0;

    // Words teachers added to the language filter (the shipped list is not in the store), lower
    // case, in alphabetical order. Adding a word twice keeps one.
    virtual Result<std::vector<std::string>> FilterWords() = 0;
    virtual Status AddFilterWord(const std::string& word) = 0;
    virtual Status RemoveFilterWord(const std::string& word) = 0;
};

// The SQLite file's name in the data folder.
inline constexpr const char* SQLITE_FILE_NAME = "mindlab-server.db";

// Opens the store that databaseUrl names, creating its tables when they are missing: "" for the
// SQLite file in dataDir (created with the folder when needed), "postgresql://…" (or
// "postgres://…") for a PostgreSQL database.
Result<std::unique_ptr<ClassStore>> OpenClassStore(const std::string& databaseUrl, const std::filesystem::path& dataDir);

}  // namespace server

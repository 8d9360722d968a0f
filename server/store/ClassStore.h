// The class server's storage, one interface over two back-ends: SQLite (one file in the server's
// data folder, the default) and PostgreSQL through libpq. Every call is safe from any thread; every
// value reaches the database as a bound parameter. Failures come back as a Result or Status whose
// message says what failed; nothing throws.
#pragma once

#include "engine/serial/Result.h"
#include "server/store/IncomingEnvelope.h"
#include "server/store/IncomingIatRecord.h"
#include "server/store/PictureRows.h"
#include "server/store/SqlDatabase.h"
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

// Row callbacks return false to stop the walk early (a download whose client has gone away). A run
// is handed over to keep (a visitor may move it), or to read through a const reference.
using RunVisitor = std::function<bool(RunRecord&& run)>;
using SearchTrialVisitor = std::function<bool(const RunRecord& run, const SearchTrialRecord& trial)>;
using StroopTrialVisitor = std::function<bool(const RunRecord& run, const StroopTrialRecord& trial)>;
using IatTrialVisitor = std::function<bool(const IatRecordRow& record, const IatTrialRecord& trial)>;

class ClassStore {
public:
    virtual ~ClassStore() = default;

    // "sqlite" or "postgresql", for log lines.
    virtual std::string BackendName() const = 0;
    // False while the database cannot be reached (PostgreSQL down): answer "try again later".
    virtual bool Available() const = 0;
    // Writes and the file syncs that carried them (SQLite); zeros where the database groups its own.
    virtual SyncCounts Syncs() const = 0;

    // Classes. A portal code is unique without regard to case; CreateClass refuses a taken one.
    // A class made without an owner (tests, imports) is open to every teacher, as an old one is.
    virtual Result<ClassRecord> CreateClass(const std::string& code, const std::string& name, std::int64_t now,
                                            std::optional<RowId> ownerId = std::nullopt) = 0;
    virtual Status SetClassOwner(RowId classId, RowId teacherId) = 0;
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
    virtual Result<std::int64_t> StudentRunCount(RowId studentId) = 0;

    // Runs. The older and the game-data envelope of one run are paired into one row: same class,
    // game, experiment and kind of run, player (or both a random GUID), entry times within a few
    // seconds, and, where both carry it, the same first response time.
    virtual Result<StoredEnvelope> StoreEnvelope(const IncomingEnvelope& envelope) = 0;
    virtual Result<std::int64_t> RunCount(RowId classId) = 0;
    // Runs of a class, oldest first, one at a time (never the whole class in memory).
    virtual Status ForEachRun(RowId classId, RunBodies bodies, const RunVisitor& visit) = 0;
    // The same with only what a list of runs shows: id, class, student, player, group, entry time,
    // experiment, treatment, kind of run, trial count, the first word's task and the D score (a
    // district's class page reads 100,000 of them).
    virtual Status ForEachListedRun(RowId classId, const RunVisitor& visit) = 0;
    // The same for one student's runs, oldest first.
    virtual Status ForEachListedRunOf(RowId classId, const RunOwner& owner, const RunVisitor& visit) = 0;
    // The class's runs counted by student row, player, group and kind, in the order of their
    // oldest run: a district's class page counts them without reading them.
    virtual Result<std::vector<RunTally>> RunTallies(RowId classId) = 0;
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
    // The same for the runs of one student's list (see ForEachListedRunOf).
    virtual Result<std::vector<IatScoreRow>> IatScoresOf(RowId classId, const RunOwner& owner) = 0;

    // Deletions, each in one transaction: a student with their runs and trials, a whole class with
    // everything in it, and the runs received before a time (with their trials).
    virtual Result<DeletedRows> DeleteStudent(RowId classId, RowId studentId) = 0;
    virtual Result<DeletedRows> DeleteClass(RowId classId) = 0;
    virtual Result<DeletedRows> DeleteRunsReceivedBefore(std::int64_t time) = 0;

    // Teachers. SaveTeacher adds one, or gives an existing one a new password (and the
    // administrator's rights when asked; it never takes them away). The first administrator
    // receives every class made before classes had owners.
    virtual Result<TeacherRecord> SaveTeacher(const std::string& name, const std::string& passwordHash,
                                              bool admin) = 0;
    virtual Result<std::optional<TeacherRecord>> FindTeacher(const std::string& name) = 0;
    virtual Result<std::optional<TeacherRecord>> FindTeacherById(RowId teacherId) = 0;
    virtual Result<std::vector<TeacherRecord>> Teachers() = 0;  // by name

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

    // A consistent copy of the whole store in one file, taken while writes go on (SQLite only;
    // a PostgreSQL database is copied with pg_dump).
    virtual Status BackupTo(const std::filesystem::path& file) = 0;
};

// The SQLite file's name in the data folder.
inline constexpr const char* SQLITE_FILE_NAME = "mindlab-server.db";

// Opens the store that databaseUrl names, creating its tables when they are missing: "" for the
// SQLite file in dataDir (created with the folder when needed), "postgresql://…" (or
// "postgres://…") for a PostgreSQL database.
Result<std::unique_ptr<ClassStore>> OpenClassStore(const std::string& databaseUrl, const std::filesystem::path& dataDir);

}  // namespace server

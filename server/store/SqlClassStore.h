// The store over either SQL back-end: every query of the class server, written once.
#pragma once

#include "server/store/ClassStore.h"
#include "server/store/SqlDatabase.h"

#include <functional>
#include <memory>

namespace server {

// A forward declaration is enough, because this header mentions the type only as a reference in
// the signature of Deleting.
class RunDeletion;

// Keeps no data besides the database it owns, so each answer comes from a fresh query and there is
// no cache to keep in step with writes. Failures come back as Status or Result values; a lookup
// that matches nothing is a success with an empty optional.
class SqlClassStore : public ClassStore {
public:
    // Creates the tables that are missing.
    static Result<std::unique_ptr<ClassStore>> Open(std::unique_ptr<SqlDatabase> database);

    std::string BackendName() const override { return database->Name(); }
    bool Available() const override { return database->Reachable(); }
    SyncCounts Syncs() const override { return database->Syncs(); }

    // The default for ownerId makes a class without an owner. C++ takes default arguments from the
    // static type of the call, so a call through ClassStore uses the default declared there.
    Result<ClassRecord> CreateClass(const std::string& code, const std::string& name, std::int64_t now,
                                    std::optional<RowId> ownerId = std::nullopt) override;
    // Fails when either the class or the teacher does not exist.
    Status SetClassOwner(RowId classId, RowId teacherId) override;
    Status RenameClass(RowId classId, const std::string& name) override;
    Status SetClassClosed(RowId classId, bool closed) override;
    Result<std::vector<ClassRecord>> Classes() override;
    Result<std::optional<ClassRecord>> FindClass(RowId classId) override;
    Result<std::optional<ClassRecord>> FindClassByCode(const std::string& code) override;

    // Can be repeated for the same device: it returns the existing row with a newer last_seen.
    Result<StudentRecord> NoteStudent(RowId classId, const std::string& deviceID, std::int64_t now) override;
    Result<std::vector<StudentRecord>> Students(RowId classId) override;
    Result<std::int64_t> StudentRunCount(RowId studentId) override;

    Result<StoredEnvelope> StoreEnvelope(const IncomingEnvelope& envelope) override;
    Result<std::int64_t> RunCount(RowId classId) override;
    Status ForEachRun(RowId classId, RunBodies bodies, const RunVisitor& visit) override;
    Status ForEachListedRun(RowId classId, const RunVisitor& visit) override;
    // An owner with neither student id nor nickname succeeds without a visit.
    Status ForEachListedRunOf(RowId classId, const RunOwner& owner, const RunVisitor& visit) override;
    Result<std::vector<RunTally>> RunTallies(RowId classId) override;
    Result<std::optional<RunRecord>> FindRun(RowId runId, RunBodies bodies) override;
    Status ForEachSearchTrial(RowId classId, const SearchTrialVisitor& visit) override;
    Status ForEachStroopTrial(RowId classId, const StroopTrialVisitor& visit) override;

    Result<StoredIatRecord> StoreIatRecord(const IncomingIatRecord& record) override;
    Status ForEachIatTrial(RowId classId, const IatTrialVisitor& visit) override;

    Result<std::vector<SearchCellRow>> SearchCells(RowId classId) override;
    Result<std::vector<StroopCellRow>> StroopCells(RowId classId) override;
    Result<std::vector<IatScoreRow>> IatScores(RowId classId) override;
    Result<std::vector<IatScoreRow>> IatScoresOf(RowId classId, const RunOwner& owner) override;

    Result<DeletedRows> DeleteStudent(RowId classId, RowId studentId) override;
    Result<DeletedRows> DeleteClass(RowId classId) override;
    Result<DeletedRows> DeleteRunsReceivedBefore(std::int64_t time) override;

    // Creates the teacher or, if the name exists, changes the password hash; it never takes
    // administrator rights away.
    Result<TeacherRecord> SaveTeacher(const std::string& name, const std::string& passwordHash,
                                      bool admin) override;
    Result<std::optional<TeacherRecord>> FindTeacher(const std::string& name) override;
    Result<std::optional<TeacherRecord>> FindTeacherById(RowId teacherId) override;
    Result<std::vector<TeacherRecord>> Teachers() override;

    Status CreateSession(const SessionRecord& session) override;
    // May return a session that has already expired.
    Result<std::optional<SessionRecord>> FindSession(const std::string& tokenHash) override;
    Status DeleteSession(const std::string& tokenHash) override;
    Status DeleteExpiredSessions(std::int64_t now) override;

    Result<std::vector<std::string>> FilterWords() override;
    Status AddFilterWord(const std::string& word) override;
    Status RemoveFilterWord(const std::string& word) override;

    Status BackupTo(const std::filesystem::path& file) override { return database->BackupTo(file); }

private:
    // Private so that a store can come only from Open, which has passed the table setup to the
    // database first.
    explicit SqlClassStore(std::unique_ptr<SqlDatabase> database) : database(std::move(database)) {}

    // Rows of one query, each read by `read`, collected under one read snapshot.
    template <class T, class Reader>
    Result<std::vector<T>> Collect(const std::string& sql, const SqlParams& params, Reader read);
    // The first row of a query, or an empty optional when there is none.
    template <class T, class Reader>
    Result<std::optional<T>> First(const std::string& sql, const SqlParams& params, Reader read);
    // A read of several statements that must see the same data.
    template <class T, class Work>
    Result<T> InOneSnapshot(Work work);
    // The templates are defined in the .cpp file, so they can be used only there. This one treats
    // a statement that returns no row as an error.
    template <class T, class Reader>
    Result<T> WriteReturning(const std::string& sql, const SqlParams& params, Reader read);
    // Unlike WriteReturning, it does not tell whether a row was changed.
    Status WriteOnly(const std::string& sql, const SqlParams& params);
    // Runs one deletion in a single write transaction and returns its counts after the commit.
    Result<DeletedRows> Deleting(const std::function<Result<DeletedRows>(RunDeletion&)>& deletion);

    // Sole owner of the back-end, which is destroyed together with the store.
    std::unique_ptr<SqlDatabase> database;
};

}  // namespace server

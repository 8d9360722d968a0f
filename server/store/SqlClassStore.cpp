/*
 * Runs the class store's SQL against a SqlDatabase, with one text for both back-ends.
 * Single-statement reads go through QueryOnce, either gathered by Collect and First or streamed to
 * a visitor; reads of several statements run inside Read, and changes run inside Write, so an
 * error returned from the work undoes the change. Values leave a transaction through an optional
 * declared outside its lambda, which is opened only after the status has been checked. Column
 * lists are paired with readers that take cells by position, so the two must change together. Open
 * hands the table setup to Prepare before the store exists, and the other methods rely on those
 * tables.
 */
#include "server/store/SqlClassStore.h"

#include "server/store/EnvelopeWriter.h"
#include "server/store/IatRecordWriter.h"
#include "server/store/PictureQueries.h"
#include "server/store/RunDeletion.h"
#include "server/store/RunRows.h"
#include "server/store/StoreSchema.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace server {

namespace {

// Gives the form in which class codes are compared: CreateClass stores it in code_key and
// FindClassByCode searches by it, so "ab1" and "AB1" are one code. Both must fold in the same way,
// or stored codes are no longer found.
std::string AsciiUpper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, and a plain char holding a non-ASCII byte may be negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Filter words are stored and removed in this form, so the case in which a word is typed does not
// matter.
std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The order here fixes the cell numbers in ReadClass. The list also follows RETURNING, so a newly
// inserted class is read by the same code as a selected one.
constexpr const char* CLASS_COLUMNS = "id, code, name, closed, created_at, owner_id";
// The owner is read as optional because owner_id stays NULL for a class that nobody owns yet.
ClassRecord ReadClass(const SqlRow& row) {
    return {row.Int(0), row.Text(1), row.Text(2), row.Bool(3), row.Int(4), row.OptionalInt(5)};
}

// The names carry no table prefix, so the list works after RETURNING as well as in Students, where
// the other tables appear only inside subqueries and cannot make a name ambiguous.
constexpr const char* STUDENT_COLUMNS =
    "id, class_id, device_id, nickname, split_test, first_seen, last_seen";
StudentRecord ReadStudent(const SqlRow& row) {
    return {row.Int(0), row.Int(1), row.Text(2), row.Text(3), row.Text(4), row.Int(5), row.Int(6)};
}

// The password hash is part of this list, so the records from Teachers carry it too, not just
// those from the single lookups.
constexpr const char* TEACHER_COLUMNS = "id, name, password_hash, is_admin";
TeacherRecord ReadTeacher(const SqlRow& row) {
    return {row.Int(0), row.Text(1), row.Text(2), row.Bool(3)};
}


// Cell order for ReadSession; a column added in the middle shifts the numbers of those after it.
constexpr const char* SESSION_COLUMNS = "token_hash, teacher_id, csrf_token, created_at, expires_at";
SessionRecord ReadSession(const SqlRow& row) {
    return {row.Text(0), row.Int(1), row.Text(2), row.Int(3), row.Int(4)};
}

// Classes made before classes had owners go to the first administrator once there is one.
Status GiveUnownedClassesToFirstAdministrator(SqlSession& session) {
    // Without the EXISTS test the subquery would give NULL while there is no administrator, and
    // the unowned classes would be rewritten for nothing. With administrators 3 and 7 the classes
    // go to 3. A repeated run leaves owned classes alone, since they fail the IS NULL test.
    return session.Execute(
        "UPDATE classes SET owner_id = (SELECT MIN(id) FROM teachers WHERE is_admin = 1)"
        " WHERE owner_id IS NULL AND EXISTS (SELECT 1 FROM teachers WHERE is_admin = 1)");
}

// Builds the message from the kind of thing and its id: "class" and 12 give "no class 12".
Status NotFound(const char* what, RowId id) {
    return Error{std::string("no ") + what + " " + std::to_string(id)};
}

}  // namespace

// Takes ownership of the database, which must not be null, and returns either a store or the error
// of the preparation; in the second case the database is destroyed with the argument.
Result<std::unique_ptr<ClassStore>> SqlClassStore::Open(std::unique_ptr<SqlDatabase> database) {
    // The lambda holds a reference to the database object, not to the unique_ptr. The pointer is
    // moved into the store below while the object keeps its address, so the reference still holds
    // if the back-end puts the preparation off until its first use.
    SqlDatabase& opened = *database;
    Status prepared = opened.Prepare([&opened](SqlSession& session) -> Status {
        if (Status created = CreateSchema(session, opened.Dialect()); !created) return created;
        // Comes after CreateSchema because it needs the classes and teachers tables. It covers
        // databases that already have an administrator; SaveTeacher covers one who is added later.
        if (Status given = GiveUnownedClassesToFirstAdministrator(session); !given) {
            return Error{"cannot give the classes without an owner to the first administrator: " +
                         given.ErrorMessage()};
        }
        return {};
    });
    if (!prepared) return Error{prepared.ErrorMessage()};
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ClassStore>(new SqlClassStore(std::move(database)));
}

template <class T, class Reader>
Result<std::vector<T>> SqlClassStore::Collect(const std::string& sql, const SqlParams& params, Reader read) {
    std::vector<T> rows;
    Status status = database->QueryOnce(sql, params, [&](const SqlRow& row) {
        rows.push_back(read(row));
        // True keeps the walk going to the last row. A query that matches nothing gives an empty
        // vector, not an error.
        return true;
    });
    // A walk that fails half way returns only the error; the rows read until then are dropped, so
    // a caller never takes a partial list for a whole one.
    if (!status) return Error{status.ErrorMessage()};
    return rows;
}

template <class T, class Reader>
Result<std::optional<T>> SqlClassStore::First(const std::string& sql, const SqlParams& params, Reader read) {
    std::optional<T> first;
    Status status = database->QueryOnce(sql, params, [&](const SqlRow& row) {
        first = read(row);
        // One row is enough, so the walk ends here. An optional left empty means that nothing
        // matched, which callers can tell apart from a failed query.
        return false;
    });
    if (!status) return Error{status.ErrorMessage()};
    return first;
}

template <class T, class Work>
Result<T> SqlClassStore::InOneSnapshot(Work work) {
    std::optional<T> result;
    Status status = database->Read([&](SqlSession& session) -> Status {
        // The work returns a Result of its own value type, while the session's work may only
        // return a Status, so the value is moved out through the captured optional.
        auto read = work(session);
        if (!read) return Error{read.ErrorMessage()};
        result = std::move(*read);
        return {};
    });
    if (!status) return Error{status.ErrorMessage()};
    // The optional is filled on this path, because the work reports success only after setting it.
    return std::move(*result);
}

// Runs a statement with a RETURNING clause in its own transaction and hands back the row it
// changed. T has to be named by the caller, since it cannot be deduced from the arguments.
template <class T, class Reader>
Result<T> SqlClassStore::WriteReturning(const std::string& sql, const SqlParams& params, Reader read) {
    std::optional<T> written;
    Status status = database->Write([&](SqlSession& session) -> Status {
        // Just the first returned row is kept. That suits the callers, which address one row by
        // its id or by the columns of a conflict target.
        auto row = QueryRow(session, sql, params);
        if (!row) return Error{row.ErrorMessage()};
        if (*row) written = read(**row);
        return {};
    });
    if (!status) return Error{status.ErrorMessage()};
    // An UPDATE that matches no row is no SQL error, so the transaction succeeds; the missing
    // RETURNING row is what turns it into an error for the caller.
    if (!written) return Error{"no row was changed"};
    return *written;
}

// For statements where it does not matter whether a row was touched: deleting a session or a word
// that is not there counts as success.
Status SqlClassStore::WriteOnly(const std::string& sql, const SqlParams& params) {
    return database->Write([&](SqlSession& session) { return session.Execute(sql, params); });
}

// Classes

Result<ClassRecord> SqlClassStore::CreateClass(const std::string& code, const std::string& name, std::int64_t now,
                                               std::optional<RowId> ownerId) {
    if (code.empty()) return Error{"a class needs a portal code"};
    std::optional<ClassRecord> created;
    Status status = database->Write([&](SqlSession& session) -> Status {
        // Looking first lets the error name the code that is taken. The comparison uses code_key,
        // so "Ab1" is refused when "AB1" exists. Check and insert share one transaction.
        auto taken =
            QueryRow(session, "SELECT id FROM classes WHERE code_key = $1", {SqlText(AsciiUpper(code))});
        if (!taken) return Error{taken.ErrorMessage()};
        if (*taken) return Error{"the portal code " + code + " is already taken"};
        // The code column keeps the spelling that was passed in, while code_key holds the folded
        // form. A new class starts open, as the literal 0 for closed shows.
        auto row = QueryRow(session,
                            std::string("INSERT INTO classes (code, code_key, name, closed, created_at, owner_id)"
                                        " VALUES ($1, $2, $3, 0, $4, $5) RETURNING ") +
                                CLASS_COLUMNS,
                            {SqlText(code), SqlText(AsciiUpper(code)), SqlText(name), SqlInt(now), SqlOptional(ownerId)});
        if (!row) return Error{row.ErrorMessage()};
        if (*row) created = ReadClass(**row);
        return {};
    });
    if (!status) return Error{status.ErrorMessage()};
    if (!created) return Error{"the class was not written"};
    return *created;
}

// The returned id is not used as a value; its presence shows that the class exists.
Status SqlClassStore::RenameClass(RowId classId, const std::string& name) {
    auto renamed =
        WriteReturning<RowId>("UPDATE classes SET name = $2 WHERE id = $1 RETURNING id",
                              {SqlInt(classId), SqlText(name)}, [](const SqlRow& row) { return row.Int(0); });
    return renamed ? Status{} : NotFound("class", classId);
}

// The teacher is checked inside the UPDATE itself, so one statement covers both conditions. An
// empty result does not tell which of the two ids was missing, and therefore the message names
// both.
Status SqlClassStore::SetClassOwner(RowId classId, RowId teacherId) {
    auto changed = WriteReturning<RowId>(
        "UPDATE classes SET owner_id = $2 WHERE id = $1 AND EXISTS (SELECT 1 FROM teachers WHERE id = $2)"
        " RETURNING id",
        {SqlInt(classId), SqlInt(teacherId)}, [](const SqlRow& row) { return row.Int(0); });
    return changed ? Status{} : Error{"no class " + std::to_string(classId) + " or no teacher " +
                                      std::to_string(teacherId)};
}

// Setting the state that a class already has succeeds, because the row still matches by id and is
// returned.
Status SqlClassStore::SetClassClosed(RowId classId, bool closed) {
    auto changed = WriteReturning<RowId>("UPDATE classes SET closed = $2 WHERE id = $1 RETURNING id",
                                         {SqlInt(classId), SqlBool(closed)},
                                         [](const SqlRow& row) { return row.Int(0); });
    return changed ? Status{} : NotFound("class", classId);
}

// The id settles the order of classes with equal names, so the list does not shuffle between
// calls.
Result<std::vector<ClassRecord>> SqlClassStore::Classes() {
    return Collect<ClassRecord>(std::string("SELECT ") + CLASS_COLUMNS + " FROM classes ORDER BY name, id",
                                {}, ReadClass);
}

Result<std::optional<ClassRecord>> SqlClassStore::FindClass(RowId classId) {
    return First<ClassRecord>(std::string("SELECT ") + CLASS_COLUMNS + " FROM classes WHERE id = $1",
                              {SqlInt(classId)}, ReadClass);
}

Result<std::optional<ClassRecord>> SqlClassStore::FindClassByCode(const std::string& code) {
    return First<ClassRecord>(std::string("SELECT ") + CLASS_COLUMNS + " FROM classes WHERE code_key = $1",
                              {SqlText(AsciiUpper(code))}, ReadClass);
}

// Students

Result<StudentRecord> SqlClassStore::NoteStudent(RowId classId, const std::string& deviceID,
                                                 std::int64_t now) {
    // The first notice inserts a row with an empty nickname and both times set to now. A later one
    // hits the conflict on class, device and empty nickname and moves just last_seen: notices at
    // 100 and 250 leave first_seen 100 and last_seen 250. The conflict branch must be an update,
    // since DO NOTHING would return no row and WriteReturning would report an error.
    return WriteReturning<StudentRecord>(
        std::string("INSERT INTO students (class_id, device_id, nickname, split_test, first_seen, last_seen)"
                    " VALUES ($1, $2, '', '', $3, $3) ON CONFLICT (class_id, device_id, nickname)"
                    " DO UPDATE SET last_seen = excluded.last_seen RETURNING ") +
            STUDENT_COLUMNS,
        {SqlInt(classId), SqlText(deviceID), SqlInt(now)}, ReadStudent);
}

// A device's row without a nickname is listed while it holds runs, or while it is all the class
// has of that device (it joined and has sent nothing yet); a join notice from a device whose
// students post under their nicknames adds no empty student beside them.
Result<std::vector<StudentRecord>> SqlClassStore::Students(RowId classId) {
    // Take a device with an empty-nickname row without runs and a second row "mia". The empty row
    // fails the first two tests, and the third finds mia's row, so only "mia" is listed. Once the
    // empty row holds a run, the second test lets it in. Empty nicknames sort before all others.
    return Collect<StudentRecord>(
        std::string("SELECT ") + STUDENT_COLUMNS +
            " FROM students s WHERE s.class_id = $1 AND (s.nickname <> ''"
            " OR EXISTS (SELECT 1 FROM runs r WHERE r.student_id = s.id)"
            " OR NOT EXISTS (SELECT 1 FROM students o"
            " WHERE o.class_id = s.class_id AND o.device_id = s.device_id AND o.id <> s.id))"
            " ORDER BY s.nickname, s.id",
        {SqlInt(classId)}, ReadStudent);
}

Result<std::int64_t> SqlClassStore::StudentRunCount(RowId studentId) {
    auto count = First<std::int64_t>("SELECT COUNT(*) FROM runs WHERE student_id = $1", {SqlInt(studentId)},
                                     [](const SqlRow& row) { return row.Int(0); });
    if (!count) return Error{count.ErrorMessage()};
    // COUNT(*) without GROUP BY gives one row even when nothing matches, so an unknown student
    // yields 0 and the fallback is just a guard for the empty optional.
    return count->value_or(0);
}

// Runs

Result<StoredEnvelope> SqlClassStore::StoreEnvelope(const IncomingEnvelope& envelope) {
    // Made ready here, on the caller's thread, so the writer only binds and runs the statements.
    EnvelopeRows rows = EnvelopeRows::Of(envelope);
    std::optional<StoredEnvelope> stored;
    Status status = database->Write([&](SqlSession& session) -> Status {
        // The lambda borrows the envelope, the prepared rows and the result by reference, so Write
        // must have finished with the work before it returns. An error from the writer rolls back
        // whatever part of the envelope was already stored.
        auto result = EnvelopeWriter(session).Store(envelope, rows);
        if (!result) return Error{result.ErrorMessage()};
        stored = *result;
        return {};
    });
    if (!status) return Error{status.ErrorMessage()};
    return *stored;
}

Result<std::int64_t> SqlClassStore::RunCount(RowId classId) {
    auto count = First<std::int64_t>("SELECT COUNT(*) FROM runs WHERE class_id = $1", {SqlInt(classId)},
                                     [](const SqlRow& row) { return row.Int(0); });
    if (!count) return Error{count.ErrorMessage()};
    return count->value_or(0);
}

// Passes each run on as it is read instead of gathering them, so a large class need not fit in
// memory here. The same bodies value must go to RunColumns and ReadRun, because the first picks
// the columns that the second expects. The visitor's false ends the walk early.
Status SqlClassStore::ForEachRun(RowId classId, RunBodies bodies, const RunVisitor& visit) {
    const std::string sql =
        "SELECT " + RunColumns(bodies) + " FROM runs r WHERE r.class_id = $1 ORDER BY r.id";
    return database->QueryOnce(sql, {SqlInt(classId)},
                               [&](const SqlRow& row) { return visit(ReadRun(row, bodies)); });
}

// Like ForEachRun, but with the column list and reader made for listings; those two belong
// together and cannot be mixed with RunColumns and ReadRun.
Status SqlClassStore::ForEachListedRun(RowId classId, const RunVisitor& visit) {
    const std::string sql =
        std::string("SELECT ") + ListedRunColumns() + " FROM runs r WHERE r.class_id = $1 ORDER BY r.id";
    return database->QueryOnce(sql, {SqlInt(classId)}, [&](const SqlRow& row) { return visit(ReadListedRun(row)); });
}

namespace {

// " AND (…)" on the runs "r" that picks the runs of `owner`, its values added to `params`; empty
// when the owner names no one.
std::string OwnerCondition(const RunOwner& owner, SqlParams& params) {
    std::string condition;
    if (owner.studentId) {
        // The value is added before the text is built, so params.size() is the number of its
        // placeholder. Values that the caller's own SQL uses must already be in params: with two
        // there, a student id and a nickname give " AND (r.student_id = $3 OR (r.student_id IS
        // NULL AND r.player_id = $4))".
        params.push_back(SqlInt(*owner.studentId));
        condition = fmt::format("r.student_id = ${}", params.size());
    }
    // A nickname matches only runs that are tied to no student row, so a run that belongs to
    // another student with the same player_id is not picked up.
    if (owner.nickname) {
        params.push_back(SqlText(*owner.nickname));
        condition += fmt::format("{}(r.student_id IS NULL AND r.player_id = ${})", condition.empty() ? "" : " OR ",
                                 params.size());
    }
    // The parentheses are needed because AND binds tighter than OR; without them the nickname
    // branch would escape the caller's class condition and match runs of other classes.
    return condition.empty() ? condition : " AND (" + condition + ")";
}

}  // namespace

Status SqlClassStore::ForEachListedRunOf(RowId classId, const RunOwner& owner, const RunVisitor& visit) {
    SqlParams params{SqlInt(classId)};
    const std::string condition = OwnerCondition(owner, params);
    // An owner who names no one has no runs. Going on with an empty condition would visit each run
    // of the class instead.
    if (condition.empty()) return {};
    const std::string sql =
        std::string("SELECT ") + ListedRunColumns() + " FROM runs r WHERE r.class_id = $1" + condition + " ORDER BY r.id";
    return database->QueryOnce(sql, params, [&](const SqlRow& row) { return visit(ReadListedRun(row)); });
}

// Counts the runs in the database, one tally for each combination of student, player, split test
// and kind. MIN(r.id) puts the groups in the order in which their first runs were stored.
Result<std::vector<RunTally>> SqlClassStore::RunTallies(RowId classId) {
    return Collect<RunTally>(
        "SELECT r.student_id, r.player_id, r.split_test, r.kind, COUNT(*) FROM runs r WHERE r.class_id = $1"
        " GROUP BY r.student_id, r.player_id, r.split_test, r.kind ORDER BY MIN(r.id)",
        {SqlInt(classId)}, [](const SqlRow& row) {
            const std::int64_t kind = row.Int(3);
            // The number is checked before the cast, so a kind outside the known range becomes
            // Unknown. Grouping is by the stored number, so two such kinds of one player give two
            // tallies that both say Unknown.
            const bool known = kind >= 0 && kind < static_cast<std::int64_t>(ExperimentKind::Unknown);
            return RunTally{row.OptionalInt(0), row.Text(1), row.Text(2),
                            known ? static_cast<ExperimentKind>(kind) : ExperimentKind::Unknown, row.Int(4)};
        });
}

Result<std::optional<RunRecord>> SqlClassStore::FindRun(RowId runId, RunBodies bodies) {
    return First<RunRecord>("SELECT " + RunColumns(bodies) + " FROM runs r WHERE r.id = $1", {SqlInt(runId)},
                            [bodies](const SqlRow& row) { return ReadRun(row, bodies); });
}

// Joins each trial to its run, so a run with 20 trials is handed over 20 times, once beside each
// trial. The order keeps the trials of a run together, and a visitor can notice a new run by its
// changed id. Runs without search trials do not appear.
Status SqlClassStore::ForEachSearchTrial(RowId classId, const SearchTrialVisitor& visit) {
    const std::string sql =
        "SELECT " + RunColumns(RunBodies::Omitted) +
        ", t.trial_index, t.response_time, t.pattern, t.has_target, t.player_response, t.num_targets"
        " FROM search_trials t JOIN runs r ON r.id = t.run_id WHERE t.class_id = $1"
        " ORDER BY t.run_id, t.trial_index";
    return database->QueryOnce(sql, {SqlInt(classId)}, [&](const SqlRow& row) {
        const RunRecord run = ReadRun(row, RunBodies::Omitted);
        // The run fills the first RUN_COLUMN_COUNT cells, and the trial's cells start right behind
        // them. The reads below must keep the order of the SELECT list, since each one moves the
        // position on by one.
        std::size_t c = RUN_COLUMN_COUNT;
        SearchTrialRecord trial;
        trial.runId = run.id;
        trial.index = static_cast<std::int32_t>(row.Int(c++));
        trial.responseTime = row.Real(c++);
        trial.pattern = row.Text(c++);
        trial.hasTarget = row.Bool(c++);
        trial.playerResponse = row.Bool(c++);
        trial.numTargets = static_cast<std::int32_t>(row.Int(c++));
        return visit(run, trial);
    });
}

// Works as ForEachSearchTrial does, over the Stroop table.
Status SqlClassStore::ForEachStroopTrial(RowId classId, const StroopTrialVisitor& visit) {
    const std::string sql =
        "SELECT " + RunColumns(RunBodies::Omitted) +
        ", t.trial_index, t.response_time, t.is_word, t.word_order, t.is_match, t.correct, t.test_type"
        " FROM stroop_trials t JOIN runs r ON r.id = t.run_id WHERE t.class_id = $1"
        " ORDER BY t.run_id, t.trial_index";
    return database->QueryOnce(sql, {SqlInt(classId)}, [&](const SqlRow& row) {
        const RunRecord run = ReadRun(row, RunBodies::Omitted);
        // Again the trial's cells begin after those of the run, here seven of them in the order of
        // the SELECT list.
        std::size_t c = RUN_COLUMN_COUNT;
        StroopTrialRecord trial;
        trial.runId = run.id;
        trial.index = static_cast<std::int32_t>(row.Int(c++));
        trial.responseTime = row.Real(c++);
        trial.isWord = row.Bool(c++);
        trial.wordOrder = static_cast<std::int32_t>(row.Int(c++));
        // This cell and the next are read as whole numbers, not with Bool as is_word is, so values
        // other than 0 and 1 reach the visitor as they are.
        trial.match = static_cast<std::int32_t>(row.Int(c++));
        trial.correct = static_cast<std::int32_t>(row.Int(c++));
        trial.testType = static_cast<std::int32_t>(row.Int(c++));
        return visit(run, trial);
    });
}

// Trial records of the implicit association test

Result<StoredIatRecord> SqlClassStore::StoreIatRecord(const IncomingIatRecord& record) {
    std::optional<StoredIatRecord> stored;
    Status status = database->Write([&](SqlSession& session) -> Status {
        // The writer is bound to this transaction's session and ends with it; its error undoes
        // what it had written for the record.
        auto result = IatRecordWriter(session).Store(record);
        if (!result) return Error{result.ErrorMessage()};
        stored = *result;
        return {};
    });
    if (!status) return Error{status.ErrorMessage()};
    return *stored;
}

Status SqlClassStore::ForEachIatTrial(RowId classId, const IatTrialVisitor& visit) {
    return database->QueryOnce(PictureQueries::IatTrialsSql(), {SqlInt(classId)}, [&](const SqlRow& row) {
        // Both are made anew for each row, so no field can carry over from the row before.
        IatRecordRow record;
        IatTrialRecord trial;
        PictureQueries::ReadIatTrial(row, record, trial);
        return visit(record, trial);
    });
}

// Pictures

Result<std::vector<SearchCellRow>> SqlClassStore::SearchCells(RowId classId) {
    // The cells are computed with a session inside one snapshot, so runs that arrive meanwhile
    // cannot make one part of the result disagree with another.
    return InOneSnapshot<std::vector<SearchCellRow>>(
        [classId](SqlSession& session) { return PictureQueries::SearchCells(session, classId); });
}

Result<std::vector<StroopCellRow>> SqlClassStore::StroopCells(RowId classId) {
    return InOneSnapshot<std::vector<StroopCellRow>>(
        [classId](SqlSession& session) { return PictureQueries::StroopCells(session, classId); });
}

Result<std::vector<IatScoreRow>> SqlClassStore::IatScores(RowId classId) {
    // The values are bound by position: the class is $1 and the experiment kind is $2.
    return Collect<IatScoreRow>(PictureQueries::IatScoresSql(),
                                {SqlInt(classId), SqlInt(static_cast<std::int64_t>(ExperimentKind::Iat))},
                                PictureQueries::ReadIatScore);
}

Result<std::vector<IatScoreRow>> SqlClassStore::IatScoresOf(RowId classId, const RunOwner& owner) {
    // Class and kind must come first, since the score query uses $1 and $2 for them;
    // OwnerCondition then numbers its own values from $3.
    SqlParams params{SqlInt(classId), SqlInt(static_cast<std::int64_t>(ExperimentKind::Iat))};
    const std::string condition = OwnerCondition(owner, params);
    // No owner means no scores; an empty condition would otherwise select those of the whole
    // class.
    if (condition.empty()) return std::vector<IatScoreRow>{};
    return Collect<IatScoreRow>(PictureQueries::IatScoresSql(condition), params, PictureQueries::ReadIatScore);
}

// Teachers

Result<TeacherRecord> SqlClassStore::SaveTeacher(const std::string& name, const std::string& passwordHash,
                                                 bool admin) {
    if (name.empty()) return Error{"a teacher needs a name"};
    std::optional<TeacherRecord> saved;
    Status status = database->Write([&](SqlSession& session) -> Status {
        // Saving a name that exists replaces its password hash. The CASE can raise the
        // administrator flag but not lower it: stored 1 with incoming 0 stays 1, and stored 0 with
        // incoming 1 becomes 1.
        auto row = QueryRow(
            session,
            std::string("INSERT INTO teachers (name, password_hash, is_admin) VALUES ($1, $2, $3)"
                        " ON CONFLICT (name) DO UPDATE SET password_hash = excluded.password_hash,"
                        " is_admin = CASE WHEN excluded.is_admin = 1 THEN 1 ELSE teachers.is_admin END"
                        " RETURNING ") +
                TEACHER_COLUMNS,
            {SqlText(name), SqlText(passwordHash), SqlBool(admin)});
        if (!row) return Error{row.ErrorMessage()};
        if (!*row) return Error{"the teacher was not written"};
        saved = ReadTeacher(**row);
        // Looks at the flag as stored, so saving an existing administrator again without the flag
        // also hands out unowned classes. It shares the transaction with the insert: if this step
        // fails, the teacher is not saved either. The classes go to the lowest administrator id,
        // which need not be this teacher.
        return saved->isAdmin ? GiveUnownedClassesToFirstAdministrator(session) : Status{};
    });
    if (!status) return Error{status.ErrorMessage()};
    return *saved;
}

// The name is bound as given, without the case folding that class codes get.
Result<std::optional<TeacherRecord>> SqlClassStore::FindTeacher(const std::string& name) {
    return First<TeacherRecord>(std::string("SELECT ") + TEACHER_COLUMNS + " FROM teachers WHERE name = $1",
                                {SqlText(name)}, ReadTeacher);
}

Result<std::optional<TeacherRecord>> SqlClassStore::FindTeacherById(RowId teacherId) {
    return First<TeacherRecord>(std::string("SELECT ") + TEACHER_COLUMNS + " FROM teachers WHERE id = $1",
                                {SqlInt(teacherId)}, ReadTeacher);
}

Result<std::vector<TeacherRecord>> SqlClassStore::Teachers() {
    return Collect<TeacherRecord>(std::string("SELECT ") + TEACHER_COLUMNS + " FROM teachers ORDER BY name, id",
                                  {}, ReadTeacher);
}

// Deletions

Result<DeletedRows> SqlClassStore::Deleting(const std::function<Result<DeletedRows>(RunDeletion&)>& deletion) {
    // Set just before the work reports success, so the counts reach the caller only when the whole
    // deletion has been committed.
    std::optional<DeletedRows> deleted;
    Status status = database->Write([&](SqlSession& session) -> Status {
        // Lives as long as the transaction and works on its session, so all the statements of one
        // deletion take effect together or not at all.
        RunDeletion runs(session);
        auto done = deletion(runs);
        if (!done) return Error{done.ErrorMessage()};
        deleted = *done;
        return {};
    });
    if (!status) return Error{status.ErrorMessage()};
    return *deleted;
}

// Both ids are handed on, so the deletion knows the class as well as the student.
Result<DeletedRows> SqlClassStore::DeleteStudent(RowId classId, RowId studentId) {
    return Deleting([&](RunDeletion& runs) { return runs.Student(classId, studentId); });
}

Result<DeletedRows> SqlClassStore::DeleteClass(RowId classId) {
    return Deleting([&](RunDeletion& runs) { return runs.Class(classId); });
}

Result<DeletedRows> SqlClassStore::DeleteRunsReceivedBefore(std::int64_t time) {
    return Deleting([&](RunDeletion& runs) { return runs.ReceivedBefore(time); });
}

// Sessions

Status SqlClassStore::CreateSession(const SessionRecord& session) {
    return WriteOnly(
        "INSERT INTO sessions (token_hash, teacher_id, csrf_token, created_at, expires_at)"
        " VALUES ($1, $2, $3, $4, $5)",
        {SqlText(session.tokenHash), SqlInt(session.teacherId), SqlText(session.csrfToken),
         SqlInt(session.createdAt), SqlInt(session.expiresAt)});
}

Result<std::optional<SessionRecord>> SqlClassStore::FindSession(const std::string& tokenHash) {
    // The expiry time is not part of the condition: a session that has run out is still returned
    // until DeleteExpiredSessions removes it, so the caller has to compare expiresAt itself.
    return First<SessionRecord>(
        std::string("SELECT ") + SESSION_COLUMNS + " FROM sessions WHERE token_hash = $1",
        {SqlText(tokenHash)}, ReadSession);
}

Status SqlClassStore::DeleteSession(const std::string& tokenHash) {
    return WriteOnly("DELETE FROM sessions WHERE token_hash = $1", {SqlText(tokenHash)});
}

Status SqlClassStore::DeleteExpiredSessions(std::int64_t now) {
    // The limit is inclusive: a session with expires_at 500 is removed when now is 500 and kept
    // when now is 499.
    return WriteOnly("DELETE FROM sessions WHERE expires_at <= $1", {SqlInt(now)});
}

// Filter words

Result<std::vector<std::string>> SqlClassStore::FilterWords() {
    return Collect<std::string>("SELECT word FROM filter_words ORDER BY word", {},
                                [](const SqlRow& row) { return row.Text(0); });
}

Status SqlClassStore::AddFilterWord(const std::string& word) {
    if (word.empty()) return Error{"an empty word cannot be filtered"};
    // Adding a word twice succeeds and leaves one row. This goes through WriteOnly because DO
    // NOTHING returns no row on a conflict, which WriteReturning would report as an error.
    return WriteOnly("INSERT INTO filter_words (word) VALUES ($1) ON CONFLICT (word) DO NOTHING",
                     {SqlText(AsciiLower(word))});
}

Status SqlClassStore::RemoveFilterWord(const std::string& word) {
    // The word must be lowered as it was on adding, or "Word" would not remove the stored "word".
    return WriteOnly("DELETE FROM filter_words WHERE word = $1", {SqlText(AsciiLower(word))});
}

}  // namespace server

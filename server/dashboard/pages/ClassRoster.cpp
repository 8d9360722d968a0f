/*
 * Builds a class's list of students from two sources, the stored student rows and the runs, and
 * assigns runs to students by one shared set of rules. Loading a class first counts its runs, then
 * either reads them all or takes tallies, and sorts the result by nickname. Reading one student's
 * runs repeats the same placement from the same rows, so both paths agree on who owns a run. Store
 * errors are passed on to the caller.
 */
#include "server/dashboard/pages/ClassRoster.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace server {
namespace {

// Used as a sort key, not for display. It works byte by byte, so letters of several bytes in UTF-8
// are not folded as letters.
std::string Folded(const std::string& text) {
    std::string folded = text;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return folded;
}

// Finds the student each run belongs to: its student row, else the first row or earlier run of
// its nickname, else a new student of that nickname.
class Placing {
public:
    // Rows are taken in the store's order, and emplace keeps the first entry, so when two rows
    // share a nickname the earlier one gets the runs that name no known row. Rows without a
    // nickname can be found by id alone.
    explicit Placing(const std::vector<StudentRecord>& students) {
        for (const StudentRecord& student : students) {
            byStudent_[student.id] = roster.size();
            if (!student.nickname.empty()) byNickname_.emplace(student.nickname, roster.size());
            roster.push_back({student.id, student.nickname, student.splitTest, {}, {}});
        }
    }

    // The reference holds only until the next call, since adding a student may move the whole
    // vector. A run with an id that matches no row is placed by nickname, like a run without an
    // id.
    RosterStudent& Place(const std::optional<RowId>& studentId, const std::string& playerID,
                         const std::string& splitTest) {
        std::size_t index = roster.size();
        const auto known = studentId ? byStudent_.find(*studentId) : byStudent_.end();
        if (known != byStudent_.end()) {
            index = known->second;
        } else if (auto found = byNickname_.find(playerID); found != byNickname_.end()) {
            index = found->second;
        } else {
            // Here index is still the old size of the roster, which is the position the new
            // student takes on the next line.
            byNickname_.emplace(playerID, index);
            roster.push_back({std::nullopt, playerID, splitTest, {}, {}});
        }
        RosterStudent& student = roster[index];
        // A row without a nickname takes the first non-empty one its runs bring.
        if (student.nickname.empty()) student.nickname = playerID;
        return student;
    }

    std::optional<std::size_t> OfStudent(RowId id) const {
        const auto found = byStudent_.find(id);
        if (found == byStudent_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::size_t> OfNickname(const std::string& nickname) const {
        const auto found = byNickname_.find(nickname);
        if (found == byNickname_.end()) return std::nullopt;
        return found->second;
    }

    // Both maps hold positions in this vector, so it must not be sorted or shortened while runs
    // are still being placed.
    std::vector<RosterStudent> roster;

private:
    std::unordered_map<RowId, std::size_t> byStudent_;
    std::unordered_map<std::string, std::size_t> byNickname_;
};

void Count(RosterStudent& student, ExperimentKind kind, std::int64_t runs) {
    // The remainder keeps the index inside the array whatever number the kind has.
    student.runsByKind[static_cast<std::size_t>(kind) % student.runsByKind.size()] += static_cast<int>(runs);
}

}  // namespace

Result<std::vector<RosterStudent>> ClassRoster::Load(ClassStore& store, RowId classId, std::int64_t listedRuns) {
    auto students = store.Students(classId);
    if (!students) return Error{students.ErrorMessage()};
    auto runs = store.RunCount(classId);
    if (!runs) return Error{runs.ErrorMessage()};
    Placing placing(*students);
    // The limit itself is still listed: with the default, 5000 runs are read and 5001 are counted.
    if (*runs > listedRuns) {
        auto tallies = store.RunTallies(classId);
        if (!tallies) return Error{tallies.ErrorMessage()};
        for (const RunTally& tally : *tallies) {
            Count(placing.Place(tally.studentId, tally.playerID, tally.splitTest), tally.kind, tally.runs);
        }
        // Done after the loop because placing a tally can add students, and they need the flag
        // too.
        for (RosterStudent& student : placing.roster) student.runsListed = false;
    } else {
        Status walked = store.ForEachListedRun(classId, [&](RunRecord&& run) {
            RosterStudent& student = placing.Place(run.studentId, run.playerID, run.splitTest);
            // Placing and counting read the run's fields, so both come before the run is moved
            // away.
            Count(student, run.kind, 1);
            student.runs.push_back(std::move(run));
            return true;
        });
        if (!walked) return Error{walked.ErrorMessage()};
    }
    std::vector<RosterStudent> roster = std::move(placing.roster);
    // The runs were appended in the store's order; newest first therefore depends on the store
    // giving the oldest first.
    for (RosterStudent& student : roster) std::reverse(student.runs.begin(), student.runs.end());
    // Sorting waits until all runs are placed, as it breaks the stored positions. "Anna" and
    // "anna" compare equal and keep their roster order, rows before students known from runs
    // alone.
    std::stable_sort(roster.begin(), roster.end(), [](const RosterStudent& a, const RosterStudent& b) {
        return Folded(a.nickname) < Folded(b.nickname);
    });
    return roster;
}

// An empty optional means no such student, which is not an error. A row without runs still gives a
// student, with an empty list.
Result<std::optional<RosterStudent>> ClassRoster::StudentRuns(ClassStore& store, RowId classId,
                                                              const RunOwner& owner) {
    auto students = store.Students(classId);
    if (!students) return Error{students.ErrorMessage()};
    Placing placing(*students);
    RunOwner read;
    std::optional<std::size_t> wanted;
    if (owner.studentId) {
        wanted = placing.OfStudent(*owner.studentId);
        if (!wanted) return std::optional<RosterStudent>{};
        read.studentId = owner.studentId;
        // Runs no row holds go to the first row of their nickname.
        const std::string& nickname = placing.roster[*wanted].nickname;
        // This may also read runs that belong to another row. If rows 7 and 9 are both "Ana", a
        // run without an id goes to row 7; a request for row 9 reads it too, and the check in the
        // callback drops it.
        if (!nickname.empty()) read.nickname = nickname;
    } else if (owner.nickname) {
        // A nickname a student row holds is that row's student, not one of its own.
        if (placing.OfNickname(*owner.nickname)) return std::optional<RosterStudent>{};
        read.nickname = owner.nickname;
    } else {
        return std::optional<RosterStudent>{};
    }
    Status walked = store.ForEachListedRunOf(classId, read, [&](RunRecord&& run) {
        RosterStudent& student = placing.Place(run.studentId, run.playerID, run.splitTest);
        // A student without a row exists only once a run has been placed for them, so the position
        // is looked up after Place.
        if (!wanted && owner.nickname) wanted = placing.OfNickname(*owner.nickname);
        // The position is turned into an address afresh for each run, because Place may have moved
        // the vector.
        if (&student != &placing.roster[*wanted]) return true;
        Count(student, run.kind, 1);
        student.runs.push_back(std::move(run));
        return true;
    });
    if (!walked) return Error{walked.ErrorMessage()};
    if (!wanted) return std::optional<RosterStudent>{};
    RosterStudent student = std::move(placing.roster[*wanted]);
    std::reverse(student.runs.begin(), student.runs.end());
    return std::optional<RosterStudent>{std::move(student)};
}

std::string_view ClassRoster::ExperimentName(ExperimentKind kind) {
    switch (kind) {
        case ExperimentKind::VisualSearch:
            return "Visual search";
        case ExperimentKind::Stroop:
            return "Stroop";
        case ExperimentKind::Iat:
            return "Implicit association test";
        case ExperimentKind::Unknown:
            break;
    }
    // Reached by Unknown and by values outside the enumeration. The switch has no default, so
    // compilers that check enum switches can point out a new kind.
    return "Other";
}

}  // namespace server

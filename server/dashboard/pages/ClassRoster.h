// The students of a class by nickname, each with the runs they posted (newest first). A run whose
// device never sent a join notice still finds its student, by the nickname it was posted under.
// A district's class is counted, not read: its students come with their counts of runs, and each
// student's runs are read on request.
#pragma once

#include "server/store/ClassStore.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct RosterStudent {
    std::optional<RowId> studentId;  // none for runs posted under a nickname no device row holds
    std::string nickname;
    std::string group;  // the student's split-test group as last seen
    std::vector<RunRecord> runs;
    std::array<int, 4> runsByKind{};  // indexed by ExperimentKind
    // False when the class was counted: `runs` stays empty and StudentRuns reads them.
    bool runsListed = true;
};

class ClassRoster {
public:
    // A class with more runs than this is counted: its page would take longer to write than to
    // read and be too long to look through (about 250 bytes of page a run).
    static constexpr std::int64_t LISTED_RUNS = 5000;

    static Result<std::vector<RosterStudent>> Load(ClassStore& store, RowId classId,
                                                   std::int64_t listedRuns = LISTED_RUNS);
    // One student of the class with their runs, found by student row or (for runs no row holds) by
    // nickname, exactly as Load places them; none when the class has no such student.
    static Result<std::optional<RosterStudent>> StudentRuns(ClassStore& store, RowId classId, const RunOwner& owner);
    static std::string_view ExperimentName(ExperimentKind kind);
};

}  // namespace server

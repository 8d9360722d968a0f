// The students of a class by nickname, each with the runs they posted (newest first). A run whose
// device never sent a join notice still finds its student, by the nickname it was posted under.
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
};

class ClassRoster {
public:
    static Result<std::vector<RosterStudent>> Load(ClassStore& store, RowId classId);
    static std::string_view ExperimentName(ExperimentKind kind);
};

}  // namespace server

// The class pictures' sums, kept as runs arrive: one row per class, kind of run, student and cell
// with the count, sum and sum of squares of its response times (the rows of PictureRows.h), so
// that a class page reads a few rows per student instead of every trial. They change in the
// transaction that changes a run's trials or the run's group, kind or student, and a class whose
// runs were deleted has its sums worked out again from the trials that are left.
#pragma once

#include "server/store/PictureRows.h"
#include "server/store/SqlDatabase.h"
#include "engine/serial/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

// What places a run's trials in the sums, besides their cells.
struct SumsKey {
    std::string group;
    std::string testType;
    std::optional<RowId> studentId;
    bool operator==(const SumsKey&) const = default;
};

class TrialSums {
public:
    // Their tables, created with the store's (dialect markers as in StoreSchema).
    static const std::vector<std::string>& Tables();

    // Adds a run's trials to the sums, or takes them out again (before its key changes).
    static engine::serial::Status AddRun(SqlSession& session, RowId runId, ExperimentKind kind);
    static engine::serial::Status RemoveRun(SqlSession& session, RowId runId, ExperimentKind kind);
    // Works a class's sums out again from its trials; AllClasses does so for a store made before
    // the sums were kept.
    static engine::serial::Status RebuildClass(SqlSession& session, RowId classId);
    static engine::serial::Status RebuildAllClasses(SqlSession& session);

    // The rows of a class, in the order of their keys.
    static engine::serial::Result<std::vector<SearchCellRow>> SearchCells(SqlSession& session, RowId classId);
    static engine::serial::Result<std::vector<StroopCellRow>> StroopCells(SqlSession& session, RowId classId);
};

}  // namespace server

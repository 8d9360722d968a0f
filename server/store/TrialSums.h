// The class pictures' sums, kept as runs arrive: one row per class, kind of run, student and cell
// with the count, sum and sum of squares of its response times (the rows of PictureRows.h), so
// that a class page reads a few rows per student instead of every trial. They change in the
// transaction that changes a run's trials or the run's group, kind or student, and a class whose
// runs were deleted has its sums worked out again from the trials that are left.
#pragma once

#include "server/store/IncomingEnvelope.h"
#include "server/store/PictureRows.h"
#include "server/store/SqlDatabase.h"
#include "engine/serial/Result.h"

#include <array>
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

// A new run's trials summed per cell (set size, target, right answer and typical for a search; word
// and match, upright, right answer and typical for Stroop), worked out on the thread that read
// them, so that the writer only adds them.
struct RunSumDeltas {
    ExperimentKind kind = ExperimentKind::Unknown;
    struct Cell {
        std::array<std::int64_t, 4> values{};
        TimeSums times;
    };
    std::vector<Cell> cells;
};

class TrialSums {
public:
    // Their tables, created with the store's (dialect markers as in StoreSchema).
    static const std::vector<std::string>& Tables();

    // Adds a run's trials to the sums, or takes them out again (before its key changes).
    static engine::serial::Status AddRun(SqlSession& session, RowId runId, ExperimentKind kind);
    static engine::serial::Status RemoveRun(SqlSession& session, RowId runId, ExperimentKind kind);
    // The same for a run just inserted with the envelope's trials, from their deltas: `run` gives
    // the class, group and kind of run, `studentId` and `nickname` the student the sums name.
    static RunSumDeltas Deltas(const IncomingEnvelope& envelope);
    static engine::serial::Status AddDeltas(SqlSession& session, const RunSumDeltas& deltas, const RunRecord& run,
                                            std::optional<RowId> studentId, const std::string& nickname);
    // Works a class's sums out again from its trials; AllClasses does so for a store made before
    // the sums were kept.
    static engine::serial::Status RebuildClass(SqlSession& session, RowId classId);
    static engine::serial::Status RebuildAllClasses(SqlSession& session);

    // The rows of a class, in the order of their keys.
    static engine::serial::Result<std::vector<SearchCellRow>> SearchCells(SqlSession& session, RowId classId);
    static engine::serial::Result<std::vector<StroopCellRow>> StroopCells(SqlSession& session, RowId classId);
};

}  // namespace server

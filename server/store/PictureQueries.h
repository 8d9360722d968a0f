// The statements behind the class pictures and the IAT trial download, with the readers of their
// rows. Each picture is one pass over one trial table, grouped by run and cell, then summed per
// group, kind of run and student, so the page costs one scan per experiment.
#pragma once

#include "server/store/IncomingIatRecord.h"
#include "server/store/PictureRows.h"
#include "engine/serial/Result.h"
#include "server/store/SqlDatabase.h"
#include "server/store/SqlValue.h"

#include <string>

namespace server {

using engine::serial::Result;

class PictureQueries {
public:
    // Both in one snapshot: the sums per run and cell (integer keys only, no join, so the database
    // groups the trials cheaply), then the runs' groups, kinds and students, summed up here.
    static Result<std::vector<SearchCellRow>> SearchCells(SqlSession& session, RowId classId);
    static Result<std::vector<StroopCellRow>> StroopCells(SqlSession& session, RowId classId);
    // $1 the class, $2 the kind of an implicit association test run.
    static const std::string& IatScoresSql();
    static IatScoreRow ReadIatScore(const SqlRow& row);
    // $1 the class.
    static const std::string& IatTrialsSql();
    static void ReadIatTrial(const SqlRow& row, IatRecordRow& record, IatTrialRecord& trial);
};

}  // namespace server

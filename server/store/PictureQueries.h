// The statements behind the class pictures and the IAT trial download, with the readers of their
// rows. The search and Stroop pictures read the sums kept as runs arrive (TrialSums), a few rows
// per student and cell, whatever the number of trials.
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
    // The sums per group, kind of run, student and cell.
    static Result<std::vector<SearchCellRow>> SearchCells(SqlSession& session, RowId classId);
    static Result<std::vector<StroopCellRow>> StroopCells(SqlSession& session, RowId classId);
    // $1 the class, $2 the kind of an implicit association test run; `also` narrows the runs (an
    // " AND …" on the runs "r").
    static std::string IatScoresSql(std::string_view also = {});
    static IatScoreRow ReadIatScore(const SqlRow& row);
    // $1 the class.
    static const std::string& IatTrialsSql();
    static void ReadIatTrial(const SqlRow& row, IatRecordRow& record, IatTrialRecord& trial);
};

}  // namespace server

// The statements behind the class pictures and the IAT trial download, with the readers of their
// rows. Each picture is one pass over one trial table, grouped by group, kind of run, student and
// cell, so the page costs one scan per experiment whatever the class holds.
#pragma once

#include "server/store/IncomingIatRecord.h"
#include "server/store/PictureRows.h"
#include "server/store/SqlValue.h"

#include <string>

namespace server {

class PictureQueries {
public:
    // $1 the class.
    static const std::string& SearchCellsSql();
    static SearchCellRow ReadSearchCell(const SqlRow& row);
    static const std::string& StroopCellsSql();
    static StroopCellRow ReadStroopCell(const SqlRow& row);
    // $1 the class, $2 the kind of an implicit association test run.
    static const std::string& IatScoresSql();
    static IatScoreRow ReadIatScore(const SqlRow& row);
    // $1 the class.
    static const std::string& IatTrialsSql();
    static void ReadIatTrial(const SqlRow& row, IatRecordRow& record, IatTrialRecord& trial);
};

}  // namespace server

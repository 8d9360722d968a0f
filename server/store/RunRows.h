// How a run row is selected and read back into a RunRecord, shared by every query that returns
// runs. Columns are selected from the table aliased "r".
#pragma once

#include "server/store/ClassStore.h"
#include "server/store/SqlValue.h"

#include <string>

namespace server {

// The select list of a run; with bodies it ends in old_body, clean_body.
std::string RunColumns(RunBodies bodies);
// The number of columns RunColumns(RunBodies::Omitted) selects: the next column's index.
inline constexpr std::size_t RUN_COLUMN_COUNT = 27;
RunRecord ReadRun(const SqlRow& row, RunBodies bodies);

// The select list of a run as a list of runs shows it (ClassStore::ForEachListedRun), and its reader.
const char* ListedRunColumns();
RunRecord ReadListedRun(const SqlRow& row);

}  // namespace server

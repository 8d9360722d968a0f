// The class downloads as CSV, written straight from the store's row walk into a CsvWriter: one
// row per run with every parsed field, and one row per trial for visual search and for Stroop.
// Nothing holds more than one run (and a buffer of rows) at a time.
#pragma once

#include "server/dashboard/csv/CsvWriter.h"
#include "server/store/ClassStore.h"

namespace server {

class CsvExport {
public:
    static Status Runs(ClassStore& store, const ClassRecord& record, CsvWriter& csv);
    static Status SearchTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv);
    static Status StroopTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv);

    // The download's file name: the portal code's letters and digits only, so a code can never
    // change the header it is written into.
    static std::string FileName(const ClassRecord& record, std::string_view what);
};

}  // namespace server

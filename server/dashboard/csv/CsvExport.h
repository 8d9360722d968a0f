// The class downloads as CSV, written straight from the store's row walk into a CsvWriter: one
// row per run, and one row per trial for visual search, Stroop and the IAT, every trial kept with
// its position in the run; and the raw download, both envelopes of every run as JSON lines.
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
    static Status IatTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv);
    // One JSON object a line: {"run_id":…,"older_envelope":…,"game_data_envelope":…}, each envelope
    // as the app sent it (null when it has not arrived). Written through the same buffered drain.
    static Status RawEnvelopes(ClassStore& store, const ClassRecord& record, CsvWriter& out);

    // The download's file name: the portal code's letters and digits only, so a code can never
    // change the header it is written into.
    static std::string FileName(const ClassRecord& record, std::string_view what, std::string_view extension = "csv");
};

}  // namespace server

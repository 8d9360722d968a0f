/*
 * Finds a class by its portal code, streams its runs as CSV to `out`, and returns 0, or 1 after a
 * sentence on `err`.
 */
#include "server/dashboard/csv/ExportCsvCommand.h"

#include "server/dashboard/csv/CsvExport.h"

namespace server {

int ExportCsvCommand::Run(ClassStore& store, const std::string& code, std::FILE* out, std::FILE* err) {
    auto found = store.FindClassByCode(code);
    if (!found) {
        std::fprintf(err, "export-csv: the store could not be read: %s\n", found.ErrorMessage().c_str());
        return 1;
    }
    // The outer test was for a store that failed; this inner one is for a lookup that worked and
    // matched no class.
    if (!*found) {
        std::fprintf(
            err, "export-csv: there is no class with the portal code %s. The dashboard lists the codes.\n",
            code.c_str());
        return 1;
    }
    CsvWriter csv([out](std::string_view text) {
        return std::fwrite(text.data(), 1, text.size(), out) == text.size();
    });
    const Status written = CsvExport::Runs(store, **found, csv);
    std::fflush(out);
    // A store error is reported in its own words; output is blamed only when the store side
    // succeeded.
    if (!written || !csv.Ok()) {
        std::fprintf(err, "export-csv: the export stopped: %s\n",
                     written ? "standard output could not be written" : written.ErrorMessage().c_str());
        return 1;
    }
    return 0;
}

}  // namespace server

// Every column of every class download, with its meaning and unit: the one list that both writes
// the files' header rows and fills the page that documents them, so the two cannot part.
#pragma once

#include <string_view>
#include <vector>

namespace server {

struct CsvColumn {
    std::string_view name;
    std::string_view meaning;
    std::string_view unit;  // "" when the column has none
};

struct CsvFile {
    std::string_view what;   // the download's name in its address: "runs" for runs.csv
    std::string_view title;  // as the documentation page heads it
    std::string_view about;
    std::vector<CsvColumn> columns;
};

class CsvColumns {
public:
    static const CsvFile& Runs();
    static const CsvFile& SearchTrials();
    static const CsvFile& StroopTrials();
    static const CsvFile& IatTrials();
    static const std::vector<const CsvFile*>& All();
};

}  // namespace server

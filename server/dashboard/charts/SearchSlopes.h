// The class picture of one kind of visual search run for one group: for each set size, the times
// of the right answers with the target present and with it absent (a wrong answer is often a
// guess that ends the search early, so it counts only in the error rate), the slope of each line
// in milliseconds per extra symbol, and every student's own slopes and number of right answers.
#pragma once

#include "server/dashboard/charts/TrialTimes.h"
#include "server/store/PictureRows.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

class SearchSlopes {
public:
    struct Cell {
        TrialTimes right;
        long long wrong = 0;
        long long Answered() const { return right.n + wrong; }
        // Share of wrong answers, 0 to 1; empty without answers.
        std::optional<double> ErrorRate() const;
    };
    struct StudentRow {
        std::string nickname;
        std::optional<double> slopePresent;
        std::optional<double> slopeAbsent;
        long long right = 0;
        long long answered = 0;
    };

    void Add(const SearchCellRow& row);

    // Set size to its cell; only sizes with answers appear.
    const std::map<int, Cell>& Line(bool targetPresent) const { return targetPresent ? present_ : absent_; }
    // Least-squares slope through the means of the right answers, in ms per symbol; empty with
    // fewer than two set sizes.
    std::optional<double> Slope(bool targetPresent) const;
    std::vector<StudentRow> Students() const;  // by nickname
    long long Right() const;
    long long Answered() const;

    static std::optional<double> Slope(const std::map<int, TrialTimes>& means);

private:
    struct StudentCells {
        std::string nickname;
        std::map<int, TrialTimes> present, absent;
        long long right = 0;
        long long answered = 0;
    };

    std::map<int, Cell> present_;
    std::map<int, Cell> absent_;
    std::map<std::pair<std::optional<RowId>, std::string>, StudentCells> students_;
};

}  // namespace server

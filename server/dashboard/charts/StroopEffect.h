// The class picture of one Stroop task for one group: the times of the right answers for words
// that name their own ink and for words that name another colour, upright and upside down (a
// wrong answer is often the word read aloud, so it counts only in the error rate). The Stroop
// effect is the difference, other colour minus own ink; every student has their own.
#pragma once

#include "server/dashboard/charts/SearchSlopes.h"

#include <optional>

namespace server {

class StroopEffect {
public:
    enum class Orientation { Upright, UpsideDown };
    using Cell = SearchSlopes::Cell;
    struct StudentRow {
        std::string nickname;
        std::optional<double> effectUpright;
        std::optional<double> effectUpsideDown;
        long long right = 0;
        long long answered = 0;
    };

    void Add(const StroopCellRow& row);

    const Cell& At(Orientation orientation, bool wordMatchesInk) const;
    // Other colour minus own ink, in ms; empty when either side has no right answer.
    std::optional<double> Effect(Orientation orientation) const;
    std::vector<StudentRow> Students() const;  // by nickname
    long long Right() const;
    long long Answered() const;

private:
    struct StudentCells {
        std::string nickname;
        TrialTimes right[2][2];  // [orientation][matches]
        long long rightAnswers = 0;
        long long answered = 0;
    };
    static std::optional<double> Difference(const TrialTimes& matching, const TrialTimes& other);

    Cell cells_[2][2];  // [orientation][matches]
    std::map<std::pair<std::optional<RowId>, std::string>, StudentCells> students_;
};

}  // namespace server

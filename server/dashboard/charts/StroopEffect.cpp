/*
 * Sorts Stroop answers into a two by two table, orientation by whether the word matches its ink,
 * once for the class and once for each student. Add fills both tables from the same row, and the
 * effects and totals are read from them on demand. The index convention ties the methods together:
 * upright is 0 and upside down 1, a matching word is 1 and any other 0.
 */
#include "server/dashboard/charts/StroopEffect.h"

#include <algorithm>

namespace server {
namespace {

// Must give the same numbers as the orientation index worked out in Add, or At would read the
// other orientation's cells.
int Index(StroopEffect::Orientation orientation) {
    return orientation == StroopEffect::Orientation::Upright ? 0 : 1;
}

}  // namespace

void StroopEffect::Add(const StroopCellRow& row) {
    // Leaves before the student lookup, which would otherwise create a student with no answers.
    if (row.times.n <= 0) return;
    const int orientation = row.upright ? 0 : 1;
    const int matches = row.wordMatchesInk ? 1 : 0;
    Cell& cell = cells_[orientation][matches];
    StudentCells& student = students_[{row.student.studentId, row.student.nickname}];
    student.nickname = row.student.nickname;
    student.answered += row.times.n;
    // A wrong answer adds to the cell's wrong count and the student's answered count, but its time
    // is dropped.
    if (row.correct) {
        cell.right.Add(row.times);
        student.right[orientation][matches].Add(row.times);
        student.rightAnswers += row.times.n;
    } else {
        cell.wrong += row.times.n;
    }
}

const StroopEffect::Cell& StroopEffect::At(Orientation orientation, bool wordMatchesInk) const {
    return cells_[Index(orientation)][wordMatchesInk ? 1 : 0];
}

// Mean returns 0 for an empty set, so without this check a missing side would pass for a time of 0
// ms. Means of 700 ms matching and 850 ms other give 150; a negative result means the matching
// words were slower.
std::optional<double> StroopEffect::Difference(const TrialTimes& matching, const TrialTimes& other) {
    if (matching.Empty() || other.Empty()) return std::nullopt;
    return other.Mean() - matching.Mean();
}

std::optional<double> StroopEffect::Effect(Orientation orientation) const {
    return Difference(At(orientation, true).right, At(orientation, false).right);
}

std::vector<StroopEffect::StudentRow> StroopEffect::Students() const {
    std::vector<StudentRow> rows;
    // A student lacking right answers in one of the cells still gets a row, with that
    // orientation's effect empty.
    for (const auto& [key, student] : students_) {
        // Index 1 comes first in each pair because Difference takes the matching times as its
        // first argument; swapping them would flip the sign.
        rows.push_back({student.nickname, Difference(student.right[0][1], student.right[0][0]),
                        Difference(student.right[1][1], student.right[1][0]), student.rightAnswers,
                        student.answered});
    }
    // Stable, so students with equal nicknames stay in key order from one call to the next.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StudentRow& a, const StudentRow& b) { return a.nickname < b.nickname; });
    return rows;
}

long long StroopEffect::Right() const {
    long long right = 0;
    for (const auto& orientation : cells_) {
        for (const Cell& cell : orientation) right += cell.right.n;
    }
    return right;
}

long long StroopEffect::Answered() const {
    long long answered = 0;
    for (const auto& orientation : cells_) {
        for (const Cell& cell : orientation) answered += cell.Answered();
    }
    return answered;
}

}  // namespace server

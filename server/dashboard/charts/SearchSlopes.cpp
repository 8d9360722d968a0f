/*
 * Gathers the answers to one kind of search run into two lines, target present and target absent,
 * and fits a slope to each. Add is the only way in: it files a row under its set size for the
 * class and again under its student, so both views come from the same rows. Nothing is cached; the
 * slopes, student rows and totals are worked out on each call and reflect the rows added so far.
 */
#include "server/dashboard/charts/SearchSlopes.h"

#include <algorithm>

namespace server {

// With 18 right and 2 wrong the rate is 2 / 20 = 0.1. The early return keeps a cell without
// answers from dividing by zero.
std::optional<double> SearchSlopes::Cell::ErrorRate() const {
    if (Answered() == 0) return std::nullopt;
    return static_cast<double>(wrong) / static_cast<double>(Answered());
}

void SearchSlopes::Add(const SearchCellRow& row) {
    // This test comes before the map lookups because operator[] creates what it does not find: an
    // empty row would otherwise leave a set size or a student without answers.
    if (row.times.n <= 0) return;
    Cell& cell = (row.targetPresent ? present_ : absent_)[row.setSize];
    // The key pairs the optional id with the nickname, so one id seen under two nicknames gives
    // two student rows.
    StudentCells& student = students_[{row.student.studentId, row.student.nickname}];
    student.nickname = row.student.nickname;
    student.answered += row.times.n;
    if (row.correct) {
        // Times go in for right answers only, while the student's answered count above has already
        // taken both kinds.
        cell.right.Add(row.times);
        (row.targetPresent ? student.present : student.absent)[row.setSize].Add(row.times);
        student.right += row.times.n;
    } else {
        cell.wrong += row.times.n;
    }
}

// Each set size weighs the same, however many trials lie behind its mean. Means of 600, 700 and
// 800 ms at sizes 4, 8 and 12 give sxy = 800 and sxx = 32, a slope of 25 ms per symbol.
std::optional<double> SearchSlopes::Slope(const std::map<int, TrialTimes>& means) {
    std::vector<std::pair<double, double>> points;
    for (const auto& [size, times] : means) {
        // A size with only wrong answers has no times, and Mean would return 0 for it and drag the
        // line down.
        if (!times.Empty()) points.emplace_back(size, times.Mean());
    }
    if (points.size() < 2) return std::nullopt;
    double sumX = 0, sumY = 0;
    for (const auto& [x, y] : points) {
        sumX += x;
        sumY += y;
    }
    const double n = static_cast<double>(points.size());
    const double meanX = sumX / n, meanY = sumY / n;
    double sxy = 0, sxx = 0;
    for (const auto& [x, y] : points) {
        sxy += (x - meanX) * (y - meanY);
        sxx += (x - meanX) * (x - meanX);
    }
    // The map's keys are distinct, so two or more points make sxx greater than zero.
    return sxy / sxx;
}

std::optional<double> SearchSlopes::Slope(bool targetPresent) const {
    std::map<int, TrialTimes> means;
    for (const auto& [size, cell] : Line(targetPresent)) means[size] = cell.right;
    return Slope(means);
}

std::vector<SearchSlopes::StudentRow> SearchSlopes::Students() const {
    std::vector<StudentRow> rows;
    for (const auto& [key, student] : students_) {
        rows.push_back({student.nickname, Slope(student.present), Slope(student.absent), student.right,
                        student.answered});
    }
    // Rows that share a nickname keep the order of the map: the one without an id first, then by
    // rising id.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StudentRow& a, const StudentRow& b) { return a.nickname < b.nickname; });
    return rows;
}

long long SearchSlopes::Right() const {
    long long right = 0;
    // The list holds pointers, so the two maps are walked without being copied.
    for (const auto* line : {&present_, &absent_}) {
        for (const auto& [size, cell] : *line) right += cell.right.n;
    }
    return right;
}

long long SearchSlopes::Answered() const {
    long long answered = 0;
    for (const auto* line : {&present_, &absent_}) {
        for (const auto& [size, cell] : *line) answered += cell.Answered();
    }
    return answered;
}

}  // namespace server

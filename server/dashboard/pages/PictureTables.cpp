/*
 * Turns the computed search, Stroop and IAT results into the tables that go with the pictures.
 * Points pass through PointRow into PointsTable, and students through StudentRows into
 * StudentsTable; the public methods choose the order, labels, values and decimals. IatRuns builds
 * its own table, or a single sentence when the runs are not to be listed. Nicknames and point
 * labels are escaped where rows are built, so finished rows are joined as markup and must not be
 * escaped again.
 */
#include "server/dashboard/pages/PictureTables.h"

#include "server/dashboard/charts/ClassCharts.h"
#include "server/dashboard/charts/Spread.h"
#include "server/dashboard/pages/HtmlText.h"

#include <fmt/format.h>

namespace server {
namespace {

// "740 ± 12": the mean of the right answers and half its 95% interval.
std::string MeanAndInterval(const TrialTimes& times) {
    // No right answers means there is no mean to show, so the cell gets a dash instead of a
    // misleading 0.
    if (times.Empty()) return "–";
    const auto half = times.HalfInterval();
    // The interval can be missing even when there is a mean; the mean then stands alone, as in
    // "740", rather than with an invented ± 0.
    if (!half) return fmt::format("{:.0f}", times.Mean());
    return fmt::format("{:.0f} ± {:.0f}", times.Mean(), *half);
}

std::string Percent(std::optional<double> share) {
    // A missing share becomes a dash, which keeps it apart from a real 0%. A share is a fraction
    // of one: 0.04 is written as "4%".
    if (!share) return "–";
    return fmt::format("{:.0f}%", 100 * *share);
}

// One row of the points table: the cell's label, then right answers, mean ± interval, wrong share.
std::string PointRow(const std::string& label, const SearchSlopes::Cell& cell) {
    // The count and the mean come from the cell's right answers alone, while the error rate is
    // asked of the whole cell. A cell with only wrong answers therefore shows 0, a dash and its
    // share of wrong answers.
    std::string row = "<tr><td>";
    HtmlText::AppendEscaped(row, label);
    row += fmt::format(
        "</td><td class=\"number\" data-n>{}</td><td class=\"number\" data-mean>{}</td>"
        "<td class=\"number\" data-errors>{}</td></tr>",
        cell.right.n, MeanAndInterval(cell.right), Percent(cell.ErrorRate()));
    return row;
}

// Both arguments go in unescaped: first must be fixed text from the code, and rows must be
// finished markup such as PointRow returns.
std::string PointsTable(const std::string& first, const std::string& rows) {
    return "<details class=\"figures\"><summary>Each point</summary><div class=\"scroll\"><table "
           "class=\"points\"><thead><tr><th>" +
           first +
           "</th><th class=\"number\">Right answers</th><th class=\"number\">Mean ± 95% (ms)</th>"
           "<th class=\"number\">Wrong</th></tr></thead><tbody>" +
           rows + "</tbody></table></div></details>";
}

// The one unit is written behind both column names, so the two values of a student must be in the
// same unit. The rows are an argument and not part of the format string, so a brace in a nickname
// stays an ordinary character.
std::string StudentsTable(const std::string& first, const std::string& second, const std::string& unit,
                          const std::string& rows) {
    return fmt::format(
        "<details class=\"figures\"><summary>Each student</summary><div class=\"scroll\"><table "
        "class=\"students\"><thead><tr><th>Nickname</th><th class=\"number\">{} ({})</th><th "
        "class=\"number\">{} ({})</th><th class=\"number\">Right</th></tr></thead><tbody>{}"
        "</tbody></table></div></details>",
        first, unit, second, unit, rows);
}

// Works for search and Stroop rows alike: Row needs nickname, right and answered, and first and
// second are functions that pick the two values. What they return must be testable and
// dereferenceable like an optional, because a student may lack either value.
template <class Row, class First, class Second>
std::string StudentRows(const std::vector<Row>& students, First first, Second second, int decimals) {
    std::string rows;
    std::vector<double> firsts, seconds;
    for (const Row& student : students) {
        rows += "<tr><td class=\"nickname\">";
        HtmlText::AppendEscaped(rows, student.nickname);
        rows += fmt::format(
            "</td><td class=\"number\" data-first>{}</td><td class=\"number\" data-second>{}</td>"
            "<td class=\"number\" data-right>{} of {}</td></tr>",
            ClassCharts::Figure(first(student), decimals), ClassCharts::Figure(second(student), decimals),
            student.right, student.answered);
        // Only values that exist count towards the class figures. With slopes 20, none and 40 the
        // mean is taken over two students and is 30; counting the missing one as zero would give
        // 20. The two lists are filled separately and can differ in length.
        if (first(student)) firsts.push_back(*first(student));
        if (second(student)) seconds.push_back(*second(student));
    }
    // The closing rows leave the last column empty, since right answers are not averaged here.
    // They come after the loop because both lists must be complete first.
    rows += fmt::format(
        "<tr class=\"middle\"><th>Class mean</th><td class=\"number\" data-first>{}</td>"
        "<td class=\"number\" data-second>{}</td><td></td></tr>"
        "<tr class=\"middle\"><th>Class median</th><td class=\"number\" data-first>{}</td>"
        "<td class=\"number\" data-second>{}</td><td></td></tr>",
        ClassCharts::Figure(Spread::Mean(firsts), decimals), ClassCharts::Figure(Spread::Mean(seconds), decimals),
        ClassCharts::Figure(Spread::Median(firsts), decimals), ClassCharts::Figure(Spread::Median(seconds), decimals));
    return rows;
}

}  // namespace

std::string PictureTables::SearchPoints(const SearchSlopes& search) {
    std::string rows;
    // All points with the target present come first, then those with it absent. A size found in
    // both lines thus gets two rows, for example "8, present" and later "8, absent".
    for (bool present : {true, false}) {
        for (const auto& [size, cell] : search.Line(present)) {
            rows += PointRow(fmt::format("{}, {}", size, present ? "present" : "absent"), cell);
        }
    }
    return PointsTable("Symbols, target", rows);
}

std::string PictureTables::SearchStudents(const SearchSlopes& search) {
    using Row = SearchSlopes::StudentRow;
    // Slopes are shown with one decimal, unlike the Stroop effects, which are written in whole
    // milliseconds.
    return StudentsTable("Present", "Absent", "ms per symbol",
                         StudentRows(
                             search.Students(), [](const Row& row) { return row.slopePresent; },
                             [](const Row& row) { return row.slopeAbsent; }, 1));
}

std::string PictureTables::StroopPoints(const StroopEffect& stroop) {
    using Orientation = StroopEffect::Orientation;
    std::string rows;
    // The fixed loops give four rows in a constant order: upright own ink, upright other colour,
    // then the same pair upside down.
    for (Orientation orientation : {Orientation::Upright, Orientation::UpsideDown}) {
        for (bool matches : {true, false}) {
            rows += PointRow(fmt::format("{}, {}", orientation == Orientation::Upright ? "Upright" : "Upside down",
                                         matches ? "own ink" : "other colour"),
                             stroop.At(orientation, matches));
        }
    }
    return PointsTable("Word", rows);
}

std::string PictureTables::StroopStudents(const StroopEffect& stroop) {
    using Row = StroopEffect::StudentRow;
    // The order of the two functions must follow the order of the two headings; swapping only one
    // pair would put values under the wrong name without any compile error.
    return StudentsTable("Effect upright", "Upside down", "ms",
                         StudentRows(
                             stroop.Students(), [](const Row& row) { return row.effectUpright; },
                             [](const Row& row) { return row.effectUpsideDown; }, 0));
}

std::string PictureTables::IatRuns(const IatDistribution& iat, bool listed) {
    // A district's tens of thousands of runs would make a page no one can scroll through.
    if (!listed) {
        // The number is kept in a variable because it is used twice, once as the figure and once
        // to choose between "1 run" and "2 runs".
        const std::size_t runs = iat.Runs().size();
        return fmt::format(
            "<p class=\"empty\">{} {}, each listed with its student's runs under Students; every answer is "
            "in the IAT trials download.</p>",
            runs, runs == 1 ? "run" : "runs");
    }
    std::string rows;
    for (const IatDistribution::RunRow& run : iat.Runs()) {
        rows += "<tr><td class=\"nickname\">";
        HtmlText::AppendEscaped(rows, run.nickname);
        rows += "</td><td class=\"number\" data-standard>";
        // "not sent" marks a run without its trial record, which is different from a record that
        // is there but gives no standard D; that case is left to Figure.
        rows += run.hasTrialRecord ? ClassCharts::Figure(run.standardD, 2) : "not sent";
        rows += "</td><td class=\"number\" data-app>";
        // The app's own score does not depend on the trial record, so a run can show it next to
        // "not sent".
        if (!run.appScore) {
            rows += "No score";
        } else {
            rows += fmt::format("{:.2f}", *run.appScore);
            // A score that is kept out still shows its number, with a tag behind it, so the reader
            // can see which value was left out.
            if (run.appScoreKeptOut) rows += " <span class=\"tag closed\">left out: cannot be right</span>";
        }
        // The trial count and the speed both come from the trial record. Its absence is therefore
        // tested before tooFast; otherwise a run without a record could read as "fine".
        rows += fmt::format("</td><td class=\"number\">{}</td><td>{}</td></tr>",
                            run.hasTrialRecord ? std::to_string(run.trialsAnswered) : "–",
                            !run.hasTrialRecord ? "–" : run.tooFast ? "too fast" : "fine");
    }
    return "<details class=\"figures\"><summary>Each run</summary><div class=\"scroll\"><table class=\"runs\">"
           "<thead><tr><th>Nickname</th><th class=\"number\">Standard D</th><th class=\"number\">App's score</th>"
           "<th class=\"number\">Trials</th><th>Speed</th></tr></thead><tbody>" +
           rows + "</tbody></table></div></details>";
}

}  // namespace server

/*
 * Holds the column descriptions of the four downloads as constant tables, each built on the first
 * call of its function and shared from then on. The order of the columns is a contract with
 * CsvExport, which writes its cells by position and never looks a column up by name. Adding,
 * removing or moving an entry here therefore needs the same change in the matching row writer, or
 * the cells after it fall under the wrong headings. The strings are views of literals, which live
 * as long as the program.
 */
#include "server/dashboard/csv/CsvColumns.h"

namespace server {
namespace {

// Goes in the unit field, which for these columns explains the coding of the value instead of
// naming a measure.
constexpr std::string_view YES_NO = "1 yes, 0 no";
// Shared by the time columns, so they describe their format in the same words.
constexpr std::string_view TIME = "ISO 8601 with the offset from UTC";

// The columns every trial file starts with: which run, and whose.
std::vector<CsvColumn> RunOf(std::vector<CsvColumn> more) {
    // These five stand in the order in which the function of the same name in CsvExport writes its
    // cells. A change to one of the two needs the same change in the other, and it shifts the
    // columns of all three trial files.
    std::vector<CsvColumn> columns = {
        {"run_id", "The run's number on this server; the same run has the same number in every file.", ""},
        {"portal_code", "The class's portal code.", ""},
        {"nickname", "The nickname the run was sent under.", ""},
        {"group", "The student's split-test group: Group A, Group B or No group.", ""},
        {"ended_at", "When the run ended on the student's device, read in the server's time zone.", TIME},
    };
    // The file's own columns follow the shared ones, so in a trial file the first of them is the
    // sixth column.
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

}  // namespace

// Lists its opening columns itself, since device_id and game_id stand among the ones that RunOf
// keeps together. The wording of run_id, portal_code, nickname, group and ended_at is therefore
// held twice, and an edit here should be carried over to RunOf.
const CsvFile& CsvColumns::Runs() {
    // The braces fill CsvFile in the order of its fields: download name, page title, description,
    // columns. The first three are all plain strings, so swapping two would still compile.
    static const CsvFile file{
        "runs",
        "Every run (runs.csv)",
        "One row per run of any experiment.",
        {
            {"run_id", "The run's number on this server; the same run has the same number in every file.", ""},
            {"portal_code", "The class's portal code.", ""},
            {"nickname", "The nickname the run was sent under.", ""},
            {"device_id", "The device the run came from (empty until its game-data upload arrives).", ""},
            {"group", "The student's split-test group: Group A, Group B or No group.", ""},
            {"game_id", "The app's game identifier.", ""},
            {"ended_at", "When the run ended on the student's device, read in the server's time zone.", TIME},
            {"received_at", "When the server received the run's first upload.", TIME},
            {"experiment", "Visual search, Stroop or Implicit association test.", ""},
            {"run_kind",
             "What was run, as the student saw it: Simple search, Hard search, Stroop, name the ink, Stroop, "
             "read the word, IAT, science and arts, IAT, career and family (IAT alone when the run's trials "
             "have not arrived).",
             ""},
            {"trials_answered", "Trials the student answered in the run (empty for an IAT run whose trials have "
                                "not arrived).", "trials"},
            {"iat_gender", "The answer the student chose before the IAT: girl, boy, another answer or rather not say.",
             ""},
            {"iat_app_score", "The score the app showed (empty: no score, the answers were too even to compare).",
             "D"},
            {"iat_app_score_usable", "The app's score can be a real result (it lies between -10 and 10).", YES_NO},
            {"iat_standard_d",
             "The standard D (Greenwald, Nosek and Banaji 2003) from the run's trials; below 0 male with science "
             "or career was easier, above 0 female.",
             "D"},
            {"iat_too_fast", "More than one answer in ten came under 300 ms: the run may not be reliable.", YES_NO},
            {"older_upload_received", "The older of the run's two uploads has arrived.", YES_NO},
            {"game_data_upload_received", "The game-data upload of the run has arrived.", YES_NO},
        }};
    return file;
}

// Some columns are worked out during the export: correct compares target_present with
// answered_present, and counted_in_pictures comes from the trial's position and time.
const CsvFile& CsvColumns::SearchTrials() {
    static const CsvFile file{
        "search-trials",
        "Visual search trials (search-trials.csv)",
        "One row per visual search trial, in the order they were answered.",
        RunOf({
            {"run_kind", "Simple search, Hard search, or a student's design by its name.", ""},
            {"trial", "The trial's position in its run, from 1.", ""},
            {"set_size", "Symbols shown on the trial.", "symbols"},
            {"target_present", "The target was among the symbols.", YES_NO},
            {"answered_present", "The student answered that the target was there.", YES_NO},
            {"correct", "The answer was right.", YES_NO},
            {"response_ms", "Time from the symbols' appearance to the answer.", "ms"},
            {"symbols", "Shapes or Letters and digits.", ""},
            {"counted_in_pictures",
             "The class pictures count the trial by default (it is not the first of its run and not over 10 s).",
             YES_NO},
        })};
    return file;
}

// Has no columns for the word or the colours shown, only whether the two agreed, so correct is
// taken from the trial record and cannot be recomputed from the row.
const CsvFile& CsvColumns::StroopTrials() {
    static const CsvFile file{
        "stroop-trials",
        "Stroop trials (stroop-trials.csv)",
        "One row per Stroop trial, in the order they were answered.",
        RunOf({
            {"task", "Name the ink or Read the word.", ""},
            {"trial", "The trial's position in its run, from 1.", ""},
            {"word_names_ink", "The word named its own ink colour.", YES_NO},
            {"upright", "The word stood upright (0: upside down).", YES_NO},
            {"correct", "The answer was right.", YES_NO},
            {"response_ms", "Time from the word's appearance to the answer.", "ms"},
            {"counted_in_pictures",
             "The class pictures count the trial by default (it is not the first of its run and not over 10 s).",
             YES_NO},
        })};
    return file;
}

// The two run_ columns at the end describe the whole run and so repeat on each of its trials;
// averaging run_standard_d over the rows would weight a run by its number of trials. Unlike the
// other trial files this one has no counted_in_pictures column, only over_10_s, which says nothing
// of the first trial.
const CsvFile& CsvColumns::IatTrials() {
    static const CsvFile file{
        "iat-trials",
        "IAT trials (iat-trials.csv)",
        "One row per recorded IAT trial (parts 3, 4, 6 and 7), in the order they were answered. The run's "
        "number is empty while its uploads have not arrived.",
        RunOf({
            {"run_kind", "IAT, science and arts or IAT, career and family.", ""},
            {"trial", "The trial's position among the run's recorded trials, from 1.", ""},
            {"part", "The part of the test: 3 and 4 put male beside science (or career), 6 and 7 female.", ""},
            {"pairing", "Male with science or Female with science (career in the career test).", ""},
            {"word", "The word shown.", ""},
            {"category", "The word's list: science, art, male, female, male names, female names, career, family.", ""},
            {"side", "The side the word belongs on: left or right.", ""},
            {"response_ms", "Time from the word's appearance to the right answer.", "ms"},
            {"first_press_wrong", "The student's first press was on the wrong side.", YES_NO},
            {"over_10_s", "The answer took over 10 s; the standard D leaves it out.", YES_NO},
            {"run_standard_d", "The run's standard D, as in runs.csv.", "D"},
            {"run_too_fast", "The run was answered too fast to trust, as in runs.csv.", YES_NO},
        })};
    return file;
}

// Gives the files in a fixed order, runs first and then the three kinds of trial. A new file has
// to be added here as well as declared, or code that walks this list will miss it.
const std::vector<const CsvFile*>& CsvColumns::All() {
    // The pointers stay valid because they refer to the static tables inside the four functions,
    // which these calls build if they do not exist yet.
    static const std::vector<const CsvFile*> files = {&Runs(), &SearchTrials(), &StroopTrials(), &IatTrials()};
    return files;
}

}  // namespace server

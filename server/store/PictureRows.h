// What the class pictures are built from: sums of response times per student and cell, as the
// database works them out in one pass over a class's trials. A row holds one student's trials of
// one kind of run in one cell, split by right or wrong answer and by whether the trial is one the
// pictures count by default (not the first trial of its run, not over 10 s). Keeping the sums per
// student lets one query give the class's points, their intervals and every student's slope.
#pragma once

#include "server/store/StoreRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// Trials longer than this are strays (the student looked away): left out of the pictures by default.
inline constexpr double STRAY_TRIAL_MS = 10'000;

// Sums of one cell's response times.
struct TimeSums {
    std::int64_t n = 0;
    double sum = 0;
    double sumOfSquares = 0;
};

// The student a row belongs to: their row in the class, or (a run posted before any student row
// existed) the nickname alone.
struct CellStudent {
    std::optional<RowId> studentId;
    std::string nickname;
};

struct SearchCellRow {
    std::string group;       // the run's split-test group as sent ("-" or "" for none)
    std::string runKind;     // the run's kind: "Simple", "Hard", or a design's name
    CellStudent student;
    std::int32_t setSize = 0;
    bool targetPresent = false;
    bool correct = false;
    bool typical = false;    // neither the run's first trial nor a stray
    TimeSums times;
};

struct StroopCellRow {
    std::string group;
    bool readTheWord = false;  // the word task; false: name the ink
    CellStudent student;
    bool wordMatchesInk = false;
    bool upright = false;
    bool correct = false;
    bool typical = false;
    TimeSums times;
};

// One implicit association test run: the app's score as it uploaded it, and, when the run's trial
// record arrived, the standard D worked out by the app with the flags of that record.
struct IatScoreRow {
    RowId runId = 0;
    std::string group;
    std::string nickname;
    std::optional<RowId> studentId;
    std::optional<double> dScore;          // the app's score; empty for "No score"
    bool hasTrialRecord = false;
    std::string variant;                   // "science" or "career" (trial record only)
    std::optional<double> standardD;
    bool tooFast = false;
    std::int32_t trialsAnswered = 0;
};

}  // namespace server

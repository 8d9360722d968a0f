// An arriving envelope's rows, made ready on the thread that read the envelope: the run's values
// and its trials' values, bound in the order of their statements, with only what the database
// decides (the run's row id, its student) left for the writer to fill in. The writer of a SQLite
// store serves every request in turn, so whatever can be done before it is done here.
#pragma once

#include "server/store/IncomingEnvelope.h"
#include "server/store/SqlValue.h"
#include "server/store/TrialSums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

struct EnvelopeRows {
    static EnvelopeRows Of(const IncomingEnvelope& envelope);

    // The values of a new run's row; RUN_STUDENT is the student's place.
    static constexpr std::size_t RUN_STUDENT = 1;
    SqlParams run;
    std::int64_t entryMs = 0;     // 0: the entry time cannot be paired
    bool randomGuid = false;      // the player has no nickname
    // The trials' INSERT statements (one per trial table the envelope has trials for); each row's
    // first value is the run's id.
    struct Trials {
        std::string sql;
        SqlParams values;
        std::size_t columns = 0;
    };
    std::vector<Trials> trials;
    // What a new run's trials add to the class pictures' sums.
    RunSumDeltas sums;

    void SetStudent(std::optional<RowId> studentId) { run[RUN_STUDENT] = SqlOptional(studentId); }
    void SetRunOfTrials(RowId runId);
};

}  // namespace server

// Reads the body of "/iat-trials", the trial record of one implicit association test run that the
// app posts after the run's two envelopes (docs/iat-trials-record.md has its form). A body it
// cannot read gives an error with a short reason for the 400 answer.
#pragma once

#include "engine/serial/Result.h"
#include "server/store/IncomingIatRecord.h"

#include <string>
#include <string_view>

namespace server {

struct ReadIatRecord {
    std::string classCode;     // the part of classCodeID before the last "&"
    IncomingIatRecord record;  // all but classId, receivedAt and bodyHash
};

class IatRecordReader {
public:
    static engine::serial::Result<ReadIatRecord> Read(std::string_view body);
};

}  // namespace server

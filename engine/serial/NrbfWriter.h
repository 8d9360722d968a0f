// Writes an NrbfGraph as a binary object stream in the [MS-NRBF] format, in the layout the
// format's usual writer produces: the root first, then every referenced object once, in the order
// it was first met (strings and value types inline where they are first used), with object ids
// counted the way that writer counts them, so that other readers of the format read it back.
#pragma once

#include "engine/serial/NrbfGraph.h"
#include "engine/serial/Result.h"

#include <cstdint>
#include <vector>

namespace engine::serial {

class NrbfWriter {
public:
    // Value types nested inside value types beyond this depth are refused (a cycle of value
    // types could not be written inline).
    static constexpr int MAX_DEPTH = 64;

    static Result<std::vector<std::uint8_t>> Write(const NrbfGraph& graph);
};

}  // namespace engine::serial

// Reads a binary object stream in the [MS-NRBF] format into an NrbfGraph. Records are taken by
// their order and kind; library and type names are kept but never relied on. Every length and
// count is checked against the bytes that remain, allocations are bounded by the input's size,
// and nesting of inline records is limited, so a malformed or hostile stream gives an error.
#pragma once

#include "engine/serial/NrbfGraph.h"
#include "engine/serial/Result.h"

#include <cstdint>
#include <span>

namespace engine::serial {

class NrbfReader {
public:
    // Records nested inline (value types inside value types) beyond this depth are refused.
    static constexpr int MAX_DEPTH = 64;

    // Reads up to the message end record; bytes after it are ignored.
    static Result<NrbfGraph> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace engine::serial

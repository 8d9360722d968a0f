// Fuzz target: the binary object stream reader must refuse or read any input without a crash, and
// what it reads must write and read back to the same bytes.
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <cstdlib>

using namespace engine::serial;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto graph = NrbfReader::Read({data, size});
    if (!graph) return 0;
    const auto written = NrbfWriter::Write(*graph);
    if (!written) return 0;
    const auto again = NrbfReader::Read(*written);
    if (!again) std::abort();
    const auto rewritten = NrbfWriter::Write(*again);
    if (!rewritten || *rewritten != *written) std::abort();
    return 0;
}

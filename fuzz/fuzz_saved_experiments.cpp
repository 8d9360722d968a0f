// Fuzz target: the saved-experiments decoder must refuse or read any stream without a crash; what
// it reads and the limits accept must encode and decode back to the same designs.
#include "game/search/saved/SavedExperimentsLimits.h"
#include "game/search/saved/SavedExperimentsStream.h"

#include <cstdlib>

using game::SavedExperimentsStream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto saved = SavedExperimentsStream::Decode({data, size});
    if (!saved || game::SavedExperimentsLimits::Check(*saved)) return 0;
    const auto bytes = SavedExperimentsStream::Encode(*saved);
    if (!bytes) std::abort();
    const auto again = SavedExperimentsStream::Decode(*bytes);
    if (!again) std::abort();
    const auto rewritten = SavedExperimentsStream::Encode(*again);
    if (!rewritten || *rewritten != *bytes) std::abort();
    return 0;
}

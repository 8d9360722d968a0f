// Fuzz target: an import file must be refused with a reason or read within the limits, and what is
// read must export and import again to the same text.
#include "app/ExperimentsCommand.h"
#include "game/search/saved/SavedExperimentsLimits.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto saved = game::ExperimentsFromJson(text);
    if (!saved) {
        if (saved.ErrorMessage().empty()) std::abort();
        return 0;
    }
    if (game::SavedExperimentsLimits::Check(*saved)) std::abort();
    const std::string exported = game::ExperimentsToJson(*saved);
    const auto again = game::ExperimentsFromJson(exported);
    if (!again || game::ExperimentsToJson(*again) != exported) std::abort();
    return 0;
}

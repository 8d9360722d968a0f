// The `mindlab experiments export|import` commands: the saved search experiments of a data
// folder as JSON ({"shapeTests":[...],"alphaTests":[...]}, every member of the records, floats in
// shortest round-trip form, enumerations by name), and back into "sp_experiments.dat" through the
// writer the app uses. Bad input is refused with a message naming what is wrong, and the existing
// file is left as it was.
#pragma once

#include "engine/serial/Result.h"
#include "game/search/saved/SavedExperiments.h"

#include <ostream>
#include <string>
#include <string_view>

namespace app {

enum class ExperimentsAction { Export, Import };

struct ExperimentsCommandArgs {
    ExperimentsAction action = ExperimentsAction::Export;
    std::string dataDir;     // the default data folder when empty
    std::string importFile;  // the JSON file to import
};

// Returns the process exit status: 0 on success, 1 on any failure (with the reason on err).
int RunExperimentsCommand(const ExperimentsCommandArgs& args, std::ostream& out, std::ostream& err);

// The JSON form of the saved experiments, and its reading with every check of an import.
std::string ExperimentsToJson(const game::SavedExperiments& saved);
engine::serial::Result<game::SavedExperiments> ExperimentsFromJson(std::string_view text);

}  // namespace app

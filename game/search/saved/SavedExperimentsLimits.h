// The bounds of a set of saved search designs, the same for an import and for the saved file:
// without them a hostile or broken file could take the app's memory and time (a 50 MB file of
// designs, a name of megabytes, a million trials).
#pragma once

#include "game/search/saved/SavedExperiments.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

class SavedExperimentsLimits {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 8u * 1024 * 1024;
    static constexpr std::size_t MAX_DESIGNS = 10'000;
    static constexpr std::size_t MAX_TEXT_CHARACTERS = 200;
    // Zero, not one: files the app reads hold unset designs with no trials, and an export of them
    // must import again.
    static constexpr int MIN_TRIALS = 0;
    static constexpr int MAX_TRIALS = 1'000;

    // What is over a limit, naming the design and field ("shapeTests[3].name: ..."); nothing when
    // the whole set is within them.
    static std::optional<std::string> Check(const SavedExperiments& saved);
    // The file is larger than MAX_FILE_BYTES: the message says so. Nothing when it is not.
    static std::optional<std::string> CheckFileSize(const std::filesystem::path& file);
};

}  // namespace game

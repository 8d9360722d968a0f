// The saved-experiments file's content as a binary object stream in the [MS-NRBF] format: the
// SavedExperiments record with its two lists, their designs, targets, character arrays and
// enumerations. Reading takes each record's members by their order and kind, so streams from
// other writers with other type names read the same.
#pragma once

#include "engine/serial/Result.h"
#include "game/search/saved/SavedExperiments.h"

#include <cstdint>
#include <span>
#include <vector>

namespace game {

class SavedExperimentsStream {
public:
    static engine::serial::Result<std::vector<std::uint8_t>> Encode(const SavedExperiments& saved);
    static engine::serial::Result<SavedExperiments> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace game

// Kinds of run as the student saw them ("Hard search", "Stroop, name the ink", "IAT, science and
// arts"), and the other values of a run in plain words, for the pages and the downloads alike.
#pragma once

#include "server/store/StoreRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct RunNames {
    // A visual search run by its kind: "Simple", "Hard", or the name of a student's design.
    static std::string Search(std::string_view runKind);
    static std::string_view StroopTask(bool readTheWord);
    // "science" or "career"; another or no text (a run without its trial record) is just "IAT".
    static std::string_view Iat(std::string_view variant);
    // The kind of a stored run: its experiment with what was run.
    static std::string Of(const RunRecord& run, std::string_view iatVariant);
    // The order pictures of kinds come in: the ready-made searches first, then designs by name.
    static int SearchOrder(std::string_view name);
    // The gender number the student chose before the IAT.
    static std::string_view Gender(std::optional<std::int32_t> gender);
};

}  // namespace server

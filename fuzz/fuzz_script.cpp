// Fuzz target: the driver script parser must read or refuse any text without a crash, and every
// step it reads carries the number of a line of the text and that line as written.
#include "script/ScriptParser.h"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const script::ParsedScript script = script::ParseScript(text);
    if (!script.error.empty()) return 0;
    const long lines = std::count(text.begin(), text.end(), '\n') + 1;
    for (const script::ScriptStep& step : script.steps) {
        if (step.line < 1 || step.line > lines || text.find(step.text) == std::string::npos) std::abort();
    }
    return 0;
}

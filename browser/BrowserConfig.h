// What the page tells the program when it starts: the page's origin, which every service the app
// speaks defaults to, the keys that the class server handed to its own page, and for scripted runs
// a seed, a fixed frame time and the script to run (its text, which the page fetched from its own
// server, and its name). Read from a small JSON object; unknown members are ignored.
#pragma once

#include "framework/base/GameSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace browser {

struct BrowserConfig {
    framework::GameSettings settings;
    std::optional<std::uint64_t> seed;
    std::optional<float> fixedDeltaTime;
    std::string scriptName;
    std::optional<std::string> script;

    // Null when the text is not a JSON object with an "origin" of http or https.
    static std::optional<BrowserConfig> Parse(std::string_view json);
};

}  // namespace browser

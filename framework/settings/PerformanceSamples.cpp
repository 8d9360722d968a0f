/*
 * Turns a double into log text, narrowed to float before formatting.
 */
#include "framework/settings/PerformanceSamples.h"

#include <fmt/format.h>

namespace framework {

std::string PerformanceSamples::FloatText(double value) { return fmt::format("{}", static_cast<float>(value)); }

}  // namespace framework

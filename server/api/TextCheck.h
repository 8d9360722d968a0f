// What the server keeps as text: UTF-8 without control characters other than tab (no NUL, no line
// breaks, no escape codes that would change a terminal, a CSV or a log line), and response times
// that are times: finite, not negative and at most an hour.
#pragma once

#include "server/store/IncomingEnvelope.h"

#include <optional>
#include <string>
#include <string_view>

namespace server {

class TextCheck {
public:
    static constexpr double MAX_RESPONSE_MS = 60.0 * 60.0 * 1000.0;

    static bool IsUtf8(std::string_view text);
    // UTF-8 with no C0 control but tab, no DEL and no C1 control.
    static bool IsStorable(std::string_view text);
    static bool IsResponseTime(double milliseconds);

    // Why an envelope cannot be kept, naming the field; nothing when it can.
    static std::optional<std::string> EnvelopeProblem(const IncomingEnvelope& envelope);
};

}  // namespace server

/*
 * Decides whether the values read from an envelope may go to the store. EnvelopeProblem applies
 * IsStorable to texts and IsResponseTime to times, and returns the first problem as a sentence for
 * the answer, or nullopt. Nothing is altered or repaired on the way.
 */
#include "server/api/TextCheck.h"

#include "server/api/BodyCheck.h"

#include <cmath>
#include <utility>
#include <vector>

namespace server {

bool TextCheck::IsUtf8(std::string_view text) { return BodyCheck::IsUtf8(text); }

// Accepts an empty text and tabs, but no line breaks. The UTF-8 check has to come first, since the
// byte pairs tested below have their meaning only in well-formed text.
bool TextCheck::IsStorable(std::string_view text) {
    if (!IsUtf8(text)) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
        if (c == 0xc2 && i + 1 < text.size()) {
            // The second byte is judged only after C2. C2 85 (U+0085) is refused, while the 9F in
            // an emoji's F0 9F passes because F0 stands before it.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) return false;
        }
    }
    return true;
}

// Both bounds are included, and NaN and infinities are refused.
bool TextCheck::IsResponseTime(double milliseconds) {
    return std::isfinite(milliseconds) && milliseconds >= 0 && milliseconds <= MAX_RESPONSE_MS;
}

std::optional<std::string> TextCheck::EnvelopeProblem(const IncomingEnvelope& envelope) {
    const RunRecord& run = envelope.run;
    // Pairs each field's name, for the message, with a pointer to its text, so no text is copied.
    // The pointers refer to envelope and are used only within this call.
    const std::vector<std::pair<const char*, const std::string*>> texts = {
        {"playerID", &run.playerID}, {"deviceID", &run.deviceID},     {"splitTest", &run.splitTest},
        {"gameID", &run.gameID},     {"entryTime", &run.entryTime},   {"experiment", &run.experiment},
        {"treatment", &run.treatment}, {"testType", &run.testType}};
    for (const auto& [name, text] : texts) {
        if (!IsStorable(*text)) return "the field " + std::string(name) + " holds a control character";
    }
    if (run.pattern && !IsStorable(*run.pattern)) return std::string("the field pattern holds a control character");
    const auto badTime = [](double time) { return !IsResponseTime(time); };
    // An unset time or pattern is no problem; only a value that is present is tested.
    if (run.responseTime && badTime(*run.responseTime)) {
        return std::string("the response time must be a number of milliseconds from 0 to an hour");
    }
    // These lists are filled from the older envelope; for a clean one they are empty and the loops
    // do nothing.
    for (const SearchTrialRecord& trial : envelope.searchTrials) {
        if (badTime(trial.responseTime)) {
            return "trial " + std::to_string(trial.index) + ": the response time must be a number of milliseconds from 0 to an hour";
        }
        if (!IsStorable(trial.pattern)) return "trial " + std::to_string(trial.index) + ": the field pattern holds a control character";
    }
    for (const StroopTrialRecord& trial : envelope.stroopTrials) {
        if (badTime(trial.responseTime)) {
            return "trial " + std::to_string(trial.index) + ": the response time must be a number of milliseconds from 0 to an hour";
        }
    }
    if (run.dScore && !std::isfinite(*run.dScore)) return std::string("the D score must be a finite number");
    return std::nullopt;
}

}  // namespace server

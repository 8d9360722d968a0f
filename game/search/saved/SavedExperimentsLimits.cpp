/*
 * Checks a set of designs against fixed bounds and returns a message for the first one exceeded,
 * or nothing. Check covers decoded designs and CheckFileSize a file not yet read. The helpers
 * receive the path of the field as text, so each message names the design and the member at fault.
 */
#include "game/search/saved/SavedExperimentsLimits.h"

#include "engine/files/FileSystem.h"
#include "game/search/saved/CharText.h"

#include <fmt/format.h>

namespace game {

namespace {

// Characters as a person counts them: code points, not bytes.
std::size_t Characters(std::string_view utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", stored as C3 A9,
    // counts once.
    std::size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::optional<std::string> CheckText(std::string_view text, const std::string& where) {
    const std::size_t length = Characters(text);
    if (length <= SavedExperimentsLimits::MAX_TEXT_CHARACTERS) return std::nullopt;
    return fmt::format("{}: {} characters, more than the {} allowed", where, length,
                       SavedExperimentsLimits::MAX_TEXT_CHARACTERS);
}

std::optional<std::string> CheckTrials(int trials, const std::string& where) {
    // Both ends are allowed: 0 and 1000 pass, -1 and 1001 do not.
    if (trials >= SavedExperimentsLimits::MIN_TRIALS && trials <= SavedExperimentsLimits::MAX_TRIALS) return std::nullopt;
    return fmt::format("{}: {} trials; a design has {} to {}", where, trials, SavedExperimentsLimits::MIN_TRIALS,
                       SavedExperimentsLimits::MAX_TRIALS);
}

}  // namespace

std::optional<std::string> SavedExperimentsLimits::Check(const SavedExperiments& saved) {
    // The two lists share one limit, so 6,000 shape designs with 5,000 of the other kind are
    // refused. Testing this first avoids walking an oversized set.
    const std::size_t designs = saved.shapeTests.size() + saved.alphaTests.size();
    if (designs > MAX_DESIGNS) return fmt::format("{} designs, more than the {} allowed", designs, MAX_DESIGNS);
    std::size_t index = 0;
    for (const auto& design : saved.shapeTests) {
        const std::string where = fmt::format("shapeTests[{}]", index++);
        if (auto problem = CheckText(design.name, where + ".name")) return problem;
        if (auto problem = CheckTrials(design.numTrials, where + ".numTrials")) return problem;
    }
    index = 0;
    for (const auto& design : saved.alphaTests) {
        const std::string where = fmt::format("alphaTests[{}]", index++);
        if (auto problem = CheckText(design.name, where + ".name")) return problem;
        // Converted to UTF-8 so that Characters can count it; a surrogate pair then counts as one
        // character, not two.
        if (auto problem = CheckText(Utf8FromUtf16(design.distractors), where + ".distractors")) return problem;
        if (auto problem = CheckTrials(design.numTrials, where + ".numTrials")) return problem;
    }
    return std::nullopt;
}

std::optional<std::string> SavedExperimentsLimits::CheckFileSize(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = engine::files::FileSize(file, error);
    // A size that cannot be determined is not reported as a problem here; Load goes on to open the
    // file and reports a failure there.
    if (error || size <= MAX_FILE_BYTES) return std::nullopt;
    return fmt::format("the file is {} bytes, more than the {} MB allowed", size, MAX_FILE_BYTES / (1024 * 1024));
}

}  // namespace game

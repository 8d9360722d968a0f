// The language filter of the nickname check: counts the words of a text that are on the shipped
// word list or on the words teachers added. Matching is on whole words, without regard to case,
// and sees through the common letter swaps (0/o, 1/i, 3/e, 4/a, 5/s, @/a, $/s), so "Scunthorpe"
// passes while "5H1T" does not.
#pragma once

#include "engine/serial/Result.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class LanguageFilter {
public:
    // The word list shipped with the server.
    static std::filesystem::path ShippedListPath();
    // One word a line; blank lines and lines starting with "#" are skipped.
    static engine::serial::Result<LanguageFilter> FromFile(const std::filesystem::path& path);

    explicit LanguageFilter(const std::vector<std::string>& words);

    // How many words of `text` are listed here or in `extraWords`; a listed word that appears twice
    // counts twice.
    int FlaggedCount(std::string_view text, const std::vector<std::string>& extraWords = {}) const;

    // A word as the filter compares it: lower case, swapped letters put back.
    static std::string Normalize(std::string_view word);
    // The whole words of a text, each normalized.
    static std::vector<std::string> Words(std::string_view text);

    const std::set<std::string>& ShippedWords() const { return words; }

private:
    std::set<std::string> words;
};

}  // namespace server

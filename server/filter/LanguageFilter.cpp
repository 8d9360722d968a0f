/*
 * Counts listed words in a text by bringing list and text to the same form, lower-case letters
 * with the common swaps undone, and looking up whole words in sets. FromFile and the constructor
 * build the shipped set once, while FlaggedCount adds the caller's extra words for a single call.
 * Words and Normalize both rest on Unswapped, so a swap added there applies to lists and texts
 * alike.
 */
#include "server/filter/LanguageFilter.h"

#include "engine/install/InstalledLayout.h"

#include <fstream>

namespace server {

namespace {

// The swaps put back before comparing; every other character that is not a letter ends a word.
char Unswapped(char c) {
    switch (c) {
        case '0': return 'o';
        case '1': return 'i';
        case '3': return 'e';
        case '4': return 'a';
        case '5': return 's';
        case '@': return 'a';
        case '$': return 's';
        default: break;
    }
    // The ranges are plain ASCII and ignore the locale. Each byte of an accented UTF-8 letter
    // falls through to the null below.
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return c;
    // The null stands for "not a letter", which lets callers test the result as a condition.
    return '\0';
}

}  // namespace

std::filesystem::path LanguageFilter::ShippedListPath() {
    return engine::InstalledLayout::DataFile("mindlab-server", "filter-words.txt")
        .value_or(std::filesystem::path(MINDLAB_SERVER_DATA_DIR) / "filter-words.txt");
}

engine::serial::Result<LanguageFilter> LanguageFilter::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return engine::serial::Error{"cannot read the language filter's word list " + path.string()};
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        // A line is split like a text, so "foo-bar" in the file adds foo and bar as two entries.
        for (std::string& word : Words(line)) words.push_back(std::move(word));
    }
    return LanguageFilter(words);
}

LanguageFilter::LanguageFilter(const std::vector<std::string>& list) {
    for (const std::string& word : list) {
        std::string normalized = Normalize(word);
        // An entry without letters, such as "--", leaves nothing to compare and is dropped.
        if (!normalized.empty()) words.insert(std::move(normalized));
    }
}

std::string LanguageFilter::Normalize(std::string_view word) {
    std::string normalized;
    for (char c : word) {
        // Characters that are not letters are dropped and do not split: "a-b" becomes "ab" here,
        // while Words makes "a" and "b" of it.
        if (char letter = Unswapped(c)) normalized.push_back(letter);
    }
    return normalized;
}

std::vector<std::string> LanguageFilter::Words(std::string_view text) {
    std::vector<std::string> found;
    std::string current;
    for (char c : text) {
        if (char letter = Unswapped(c)) {
            current.push_back(letter);
        } else if (!current.empty()) {
            found.push_back(std::move(current));
            // A string that was moved from has unspecified content, so it is cleared before the
            // next word.
            current.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to store it.
    if (!current.empty()) found.push_back(std::move(current));
    return found;
}

int LanguageFilter::FlaggedCount(std::string_view text, const std::vector<std::string>& extraWords) const {
    std::set<std::string> extra;
    for (const std::string& word : extraWords) extra.insert(Normalize(word));
    int count = 0;
    for (const std::string& word : Words(text)) {
        // A word on both lists still counts once for each time it appears.
        if (words.count(word) || extra.count(word)) ++count;
    }
    return count;
}

}  // namespace server

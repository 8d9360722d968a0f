/*
 * Checks and tidies what was typed into the class forms. Name, Code and FilterWord each trim the
 * text, test it, and return either the value to keep or nullopt with `problem` filled in;
 * `problem` is left untouched on success. An empty portal code is not refused but passed on to
 * NewCode.
 */
#include "server/dashboard/pages/ClassForms.h"

#include "server/auth/Sodium.h"

#include <sodium.h>

#include <cctype>

namespace server {
namespace {

// Only spaces and tabs go; a line break at either end stays and is refused by the checks that
// follow.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> ClassForms::Name(const std::string& typed, std::string& problem) {
    const std::string name = Trimmed(typed);
    if (name.empty()) {
        problem = "Type a name for the class.";
        return std::nullopt;
    }
    if (name.size() > MAX_NAME) {
        problem = "That name is too long. Use at most 80 characters.";
        return std::nullopt;
    }
    // Read as unsigned, the bytes of accented or non-Latin UTF-8 letters are 0x80 or more and
    // pass; as signed values they would fall below 0x20.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            problem = "A class name cannot hold line breaks or tabs.";
            return std::nullopt;
        }
    }
    return name;
}

std::optional<std::string> ClassForms::Code(const std::string& typed, std::string& problem) {
    std::string code = Trimmed(typed);
    // Must come before the length test, which would refuse an empty code.
    if (code.empty()) return NewCode();
    if (code.size() < 3 || code.size() > 16) {
        problem = "A portal code has 3 to 16 letters or digits.";
        return std::nullopt;
    }
    for (char& c : code) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The cast keeps isalnum within its defined range, and the 0x80 test refuses non-ASCII
        // bytes whatever the locale says of them.
        if (!std::isalnum(u) || u >= 0x80) {
            problem = "A portal code has only letters and digits, so students can type it easily.";
            return std::nullopt;
        }
        c = static_cast<char>(std::toupper(u));
    }
    return code;
}

std::string ClassForms::NewCode() {
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    Sodium::Ready();
    std::string code;
    // The minus 1 drops the string's closing NUL, leaving 32 characters with indexes 0 to 31.
    // Nothing here checks whether the code is already in use.
    for (int i = 0; i < 6; ++i) code += LETTERS[randombytes_uniform(sizeof(LETTERS) - 1)];
    return code;
}

std::optional<std::string> ClassForms::FilterWord(const std::string& typed, std::string& problem) {
    std::string word = Trimmed(typed);
    if (word.size() < 2 || word.size() > 40) {
        problem = "A filter word has 2 to 40 letters.";
        return std::nullopt;
    }
    for (char& c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalpha(u) || u >= 0x80) {
            problem =
                "A filter word has only letters; the filter already sees through 0 for o, 3 for e and the "
                "like.";
            return std::nullopt;
        }
        c = static_cast<char>(std::tolower(u));
    }
    return word;
}

}  // namespace server

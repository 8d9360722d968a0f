/*
 * Turns script text into a list of steps, one line at a time: the first word of a line becomes the
 * step's name and the rest its arguments. Blank and comment-only lines give no step but are still
 * counted, so a step's number matches the text. Reading stops at the first unclosed quote, and the
 * result then holds both the error and the steps before it.
 */
#include "app/ScriptParser.h"

#include <fmt/format.h>

#include <sstream>

namespace app {

namespace {
// Splits one line into words; returns false with a message on an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # counts only where a word would begin, so a#b stays one word.
        if (i >= line.size() || line[i] == '#') return true;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // Before any other character a backslash is kept as written, so "a\n" gives a,
                // backslash, n.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted argument has no closing double quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}
}  // namespace

ParsedScript ParseScript(const std::string& source) {
    ParsedScript script;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string error;
        if (!SplitWords(line, words, error)) {
            script.error = fmt::format("line {}: {}: {}", number, error, line);
            return script;
        }
        if (words.empty()) continue;
        ScriptStep step{number, words.front(), {words.begin() + 1, words.end()}, line};
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace app

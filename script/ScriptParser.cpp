/*
 * Turns a script's text into steps in one pass. ParseScript cuts the text into lines, SplitWords
 * cuts a line into words, and the first word becomes the step's name and the rest its arguments.
 * Reading stops at the first line with an open quote, with the error set and the earlier steps
 * kept. Step names and argument counts are not checked here.
 */
#include "script/ScriptParser.h"

#include <fmt/format.h>

#include <sstream>

namespace script {

namespace {
// "\n" in a word is a line break, so that a check can name a text of two lines.
void AppendWordCharacter(const std::string& line, std::size_t& i, std::string& word) {
    // The caller guarantees that i is inside the line. Any other backslash is kept as written.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
        word += '\n';
        i += 2;
        return;
    }
    word += line[i++];
}

// Splits one line into words; returns false with a message on an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A "#" starts a comment only where a word would begin, so a#b stays one word.
        if (i >= line.size() || line[i] == '#') return true;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Tested before the line-break escape, so that inside quotes \\n gives a backslash
                // and an n, not a line break.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    AppendWordCharacter(line, i, word);
                }
            }
            if (!closed) {
                error = "a quoted argument has no closing double quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') AppendWordCharacter(line, i, word);
        }
        // An empty word is kept as well, so "" can stand for an empty text.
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
        // Blank and comment lines count too, so messages match the line numbers an editor shows.
        ++number;
        // getline leaves the carriage return of a CRLF line, which would otherwise stick to the
        // last word.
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

}  // namespace script

// Reads a driver script: one step per line, "#" starts a comment, arguments separated by spaces,
// an argument with spaces in double quotes (\" and \\ inside quotes stand for " and \).
#pragma once

#include <string>
#include <vector>

namespace script {

struct ScriptStep {
    int line = 0;
    std::string name;
    std::vector<std::string> arguments;
    std::string text;  // the line as written, for messages
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the whole script could be read
};

ParsedScript ParseScript(const std::string& source);

}  // namespace script

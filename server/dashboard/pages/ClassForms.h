// What a teacher may type into the class forms: a class name (1 to 80 characters, no control
// characters) and a portal code (3 to 16 letters or digits, kept in capitals; empty asks for a new
// one). Each check answers with the sentence the page shows when the text does not fit.
#pragma once

#include <optional>
#include <string>

namespace server {

class ClassForms {
public:
    static constexpr std::size_t MAX_NAME = 80;

    // The trimmed name, or the reason it was refused in `problem`.
    static std::optional<std::string> Name(const std::string& typed, std::string& problem);
    static std::optional<std::string> Code(const std::string& typed, std::string& problem);
    // A fresh code of six capitals and digits, leaving out those that are easy to misread (0 O 1 I).
    static std::string NewCode();
    // A word for the nickname filter: 2 to 40 letters, in lower case.
    static std::optional<std::string> FilterWord(const std::string& typed, std::string& problem);
};

}  // namespace server

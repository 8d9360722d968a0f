// The frame of every dashboard page: the head with the style sheet, the top bar (with the
// signed-in teacher and the sign-out button) and the main area. Callers give markup they built
// with escaped values; the title is escaped here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct PageTeacher {
    std::string name;
    std::string formToken;
    bool isAdmin = false;
};

class HtmlPage {
public:
    static std::string Document(std::string_view title, const std::optional<PageTeacher>& teacher,
                                std::string_view mainMarkup);

    // The hidden field that carries the form token back.
    static std::string FormTokenField(std::string_view formToken);
    // A notice at the top of a page: a plain sentence, escaped.
    static std::string Message(std::string_view text, bool error);
};

}  // namespace server

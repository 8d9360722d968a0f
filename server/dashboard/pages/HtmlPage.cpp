/*
 * Puts together a complete HTML document around main markup that callers have already built, and
 * supplies the two small pieces they build it with: the hidden token field and the notice. Title,
 * teacher name, token and notice text are escaped here, while the main markup and the style sheet
 * go in unchanged.
 */
#include "server/dashboard/pages/HtmlPage.h"

#include "server/dashboard/pages/DashboardCss.h"
#include "server/dashboard/pages/HtmlText.h"

namespace server {

std::string HtmlPage::Document(std::string_view title, const std::optional<PageTeacher>& teacher,
                               std::string_view mainMarkup) {
    std::string page;
    // The 1024 bytes leave room for the fixed markup around the two large parts. This only spares
    // reallocations; a longer page still grows as needed.
    page.reserve(mainMarkup.size() + DASHBOARD_CSS.size() + 1024);
    page +=
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    HtmlText::AppendEscaped(page, title);
    page += " · mindlab</title><style>";
    page += DASHBOARD_CSS;
    page +=
        "</style></head><body><header class=\"top\"><div class=\"bar\">"
        "<a class=\"brand\" href=\"/dashboard/classes\">mindlab class dashboard</a>";
    // Without a teacher, as on the sign-in page, the bar holds only the brand link: there is no
    // token to sign out with.
    if (teacher) {
        page +=
            "<nav><a href=\"/dashboard/classes\">Classes</a><a href=\"/dashboard/filter-words\">Nickname "
            "filter</a></nav>"
            "<span class=\"who\">Signed in as ";
        HtmlText::AppendEscaped(page, teacher->name);
        page += "</span><form class=\"inline\" method=\"post\" action=\"/dashboard/sign-out\">";
        page += FormTokenField(teacher->formToken);
        page += "<button type=\"submit\">Sign out</button></form>";
    }
    page += "</div></header><main>";
    // Escaping at this point would show the page's own tags as text, so callers must escape their
    // values beforehand.
    page += mainMarkup;
    page += "</main></body></html>\n";
    return page;
}

std::string HtmlPage::FormTokenField(std::string_view formToken) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + HtmlText::Escape(formToken) + "\">";
}

std::string HtmlPage::Message(std::string_view text, bool error) {
    std::string markup =
        error ? "<p class=\"message error\" role=\"alert\">" : "<p class=\"message\" role=\"status\">";
    HtmlText::AppendEscaped(markup, text);
    return markup + "</p>";
}

}  // namespace server

/*
 * Builds the whole filter page as one string: an introduction, an optional notice, the form that
 * adds a word, then either a line for an empty list or a table with one removal form per word.
 * HtmlPage::Document wraps the result in the common frame. Every form on the page carries the
 * teacher's form token, so a post from it can be matched to the sign-in.
 */
#include "server/dashboard/pages/FilterWordsPage.h"

#include "server/dashboard/pages/HtmlText.h"

namespace server {

std::string FilterWordsPage::Html(const PageTeacher& teacher, const std::vector<std::string>& words,
                                  const std::string& message, bool error) {
    std::string markup =
        "<h1>Nickname filter</h1><p class=\"lead\">Nicknames that hold one of these words (as a "
        "whole word, also typed with 0 for o, 1 for i, 3 for e, 4 or @ for a, 5 or $ for s) are "
        "refused. The server's own list always applies; here you add words of your own.</p>";
    // With an empty message no notice appears, and the value of error then has no effect.
    if (!message.empty()) markup += HtmlPage::Message(message, error);
    markup +=
        "<div class=\"card\"><form method=\"post\" action=\"/dashboard/filter-words\">" +
        HtmlPage::FormTokenField(teacher.formToken) +
        "<div class=\"row\"><div><label for=\"word\">Word to add</label>"
        "<input type=\"text\" id=\"word\" name=\"word\" required maxlength=\"40\"></div>"
        "<div style=\"flex:0 0 auto\"><button class=\"primary\" type=\"submit\">Add word</button></div></div>"
        "</form></div><div class=\"card\">";
    if (words.empty()) {
        markup += "<p class=\"empty\">No words of your own yet.</p>";
    } else {
        markup += "<table><thead><tr><th>Word</th><th></th></tr></thead><tbody>";
        for (const std::string& word : words) {
            markup += "<tr><td>";
            HtmlText::AppendEscaped(markup, word);
            markup +=
                "</td><td><form class=\"inline\" method=\"post\" action=\"/dashboard/filter-words/remove\">" +
                HtmlPage::FormTokenField(teacher.formToken) + "<input type=\"hidden\" name=\"word\" value=\"";
            // The word is needed a second time, now inside a quoted attribute. Unescaped, the
            // quote in a word like a"b would end the value early; the browser turns the references
            // back, so the form posts the word as it was given.
            HtmlText::AppendEscaped(markup, word);
            markup += "\"><button type=\"submit\">Remove</button></form></td></tr>";
        }
        markup += "</tbody></table>";
    }
    markup += "</div>";
    return HtmlPage::Document("Nickname filter", teacher, markup);
}

}  // namespace server

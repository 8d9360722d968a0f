/*
 * Builds the sign-in form inside the common page frame. The form posts the name, the password and
 * the form token together, and a failed try comes back through the same method with its message
 * and the name typed before.
 */
#include "server/dashboard/pages/SignInPage.h"

#include "server/dashboard/pages/HtmlPage.h"
#include "server/dashboard/pages/HtmlText.h"

namespace server {

std::string SignInPage::Html(const std::string& formToken, const std::string& name,
                             const std::string& message) {
    std::string markup =
        "<div class=\"card narrow\"><h1>Sign in</h1>"
        "<p class=\"lead\">See your classes, their results and downloads.</p>";
    // A message on this page is always shown as an error.
    if (!message.empty()) markup += HtmlPage::Message(message, true);
    markup += "<form method=\"post\" action=\"/dashboard/sign-in\">";
    markup += HtmlPage::FormTokenField(formToken);
    markup +=
        "<label for=\"name\">Teacher name</label><input type=\"text\" id=\"name\" name=\"name\" "
        "autocomplete=\"username\" required autofocus value=\"";
    // The name is filled in again so that it need not be retyped; it sits in a quoted attribute
    // and must be escaped. The password field starts empty.
    HtmlText::AppendEscaped(markup, name);
    markup +=
        "\"><label for=\"password\">Password</label><input type=\"password\" id=\"password\" "
        "name=\"password\" "
        "autocomplete=\"current-password\" required>"
        "<div class=\"actions\"><button class=\"primary\" type=\"submit\">Sign in</button></div></form>"
        "<p class=\"lead\" style=\"margin-top:24px\">No account yet? On the server, run "
        "<code>mindlab-server add-teacher NAME</code>.</p></div>";
    // Nobody is signed in yet, so the frame leaves out the navigation and the sign-out form.
    return HtmlPage::Document("Sign in", std::nullopt, markup);
}

}  // namespace server

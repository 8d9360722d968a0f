/*
 * Replaces the five characters with a meaning in markup by character references and copies every
 * other byte, so UTF-8 letters stay whole.
 */
#include "server/dashboard/pages/HtmlText.h"

namespace server {

std::string HtmlText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

// Run this once per value: a second pass turns "&lt;" into "&amp;lt;". The text must not be a view
// into out, which may move as it grows.
void HtmlText::AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace server

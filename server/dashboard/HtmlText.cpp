/*
 * Makes text fit for HTML, by replacing its five special characters with entities, and for URLs,
 * by percent-encoding bytes outside the unreserved set. Both go through the input once, so an
 * ampersand they write is not escaped again.
 */
#include "server/dashboard/HtmlText.h"

namespace server {

std::string HtmlText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

void HtmlText::AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
}

std::string HtmlText::UrlComponent(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes of 128 and above give a HEX index from 0 to 15 instead of a negative
    // one.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // A UTF-8 letter is encoded byte by byte: the bytes C3 A9 become %C3%A9.
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace server

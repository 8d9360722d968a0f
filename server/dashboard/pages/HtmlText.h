// Escaping for text placed in HTML and SVG: every value that came from outside (nicknames, class
// names, words) goes through here, so it always shows as text and never as markup.
#pragma once

#include <string>
#include <string_view>

namespace server {

class HtmlText {
public:
    // Text content and quoted attribute values: & < > " ' become character references.
    static std::string Escape(std::string_view text);
    static void AppendEscaped(std::string& out, std::string_view text);
};

}  // namespace server

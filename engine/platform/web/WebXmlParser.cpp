// XML parsing for the browser build, where pugixml has no package: a small well-formedness
// checking reader that builds the same node list (declaration, document type, comments and
// processing instructions as nodes; whitespace-only text between elements dropped; the five
// entities and character references decoded).
#include "engine/xml/XmlDocument.h"

#include <cctype>
#include <string>

namespace engine {

// Reads the text once from front to back, with `at` as the position, and appends each node to the
// document's flat entry list, where parents name their children by index. Run picks a branch by
// the characters at `at`; the helpers only look at the text or add to the document. The text is a
// view, so it must stay alive during the parse, and a Builder serves for one Run because the
// document is moved out at the end.
class XmlDocument::Builder {
public:
    explicit Builder(std::string_view text) : text(text) {}

    serial::Result<XmlDocument> Run() {
        document.entries.emplace_back();
        // A stack of the elements still open, by index. Entry 0 is the document itself and is
        // never popped, so a size of 1 means the position is outside the root element.
        std::vector<std::uint32_t> open{0};
        int roots = 0;
        while (at < text.size()) {
            const std::uint32_t parent = open.back();
            if (text[at] != '<') {
                std::string value;
                const std::size_t start = at;
                while (at < text.size() && text[at] != '<') ++at;
                if (!Decode(text.substr(start, at - start), value)) return Fail("a bad character reference");
                // Indentation between tags makes no node. Text with any other character is kept
                // whole, including the spaces around it.
                if (value.find_first_not_of(" \t\r\n") == std::string::npos) continue;
                if (open.size() == 1) return serial::Error{"The XML text has text outside its root element"};
                Add(parent, XmlNodeKind::Text, "", std::move(value));
            } else if (Starts("<!--")) {
                // The search starts after the four opening characters, so the dashes of "<!-->"
                // cannot also close the comment.
                const std::size_t end = text.find("-->", at + 4);
                if (end == std::string_view::npos) return Fail("a comment that never ends");
                Add(parent, XmlNodeKind::Comment, "", std::string(text.substr(at + 4, end - at - 4)));
                at = end + 3;
            } else if (Starts("<![CDATA[")) {
                const std::size_t end = text.find("]]>", at + 9);
                if (end == std::string_view::npos || open.size() == 1) return Fail("a misplaced CDATA section");
                // The content is stored as written, without Decode, because "&" and "<" are plain
                // characters in a CDATA section.
                Add(parent, XmlNodeKind::CData, "", std::string(text.substr(at + 9, end - at - 9)));
                at = end + 3;
            } else if (Starts("<!DOCTYPE")) {
                const std::size_t end = text.find('>', at);
                if (end == std::string_view::npos) return Fail("a document type that never ends");
                Add(parent, XmlNodeKind::DocumentType, "", std::string(Trim(text.substr(at + 9, end - at - 9))));
                at = end + 1;
            } else if (Starts("<?")) {
                const std::size_t end = text.find("?>", at + 2);
                if (end == std::string_view::npos) return Fail("a processing instruction that never ends");
                std::string_view body = text.substr(at + 2, end - at - 2);
                // find_first_of gives npos when nothing follows the name; the minimum turns that
                // into the body's length, so the later substr calls stay in range.
                const std::size_t nameEnd = std::min(body.find_first_of(" \t\r\n"), body.size());
                const std::string name(body.substr(0, nameEnd));
                if (name.empty()) return Fail("a processing instruction without a name");
                // Only the exact name counts: "xml-stylesheet" becomes an ordinary processing
                // instruction with its text kept whole, while a declaration has its attributes
                // parsed.
                if (name == "xml") {
                    const std::uint32_t index = Add(parent, XmlNodeKind::Declaration, name, "");
                    if (!Attributes(body.substr(nameEnd), index)) return Fail("a bad declaration");
                } else {
                    Add(parent, XmlNodeKind::ProcessingInstruction, name, std::string(Trim(body.substr(nameEnd))));
                }
                at = end + 2;
            } else if (Starts("</")) {
                const std::size_t end = text.find('>', at);
                if (end == std::string_view::npos) return Fail("an end tag that never ends");
                const std::string_view name = Trim(text.substr(at + 2, end - at - 2));
                // The size is tested first so that an end tag outside the root is refused before
                // its name is compared. The name was trimmed, so "</b >" closes "<b>".
                if (open.size() == 1 || document.entries[open.back()].name != name) return Fail("a mismatched end tag");
                open.pop_back();
                at = end + 1;
            } else {
                const std::size_t end = TagEnd();
                if (end == std::string_view::npos) return Fail("a tag that never ends");
                std::string_view body = text.substr(at + 1, end - at - 1);
                // For "<br/>" the body is "br/", and the slash has to go before the name is cut
                // out. In "<a b='x/'>" the body ends with the quote, so the slash in the value
                // does not count.
                const bool selfClosing = !body.empty() && body.back() == '/';
                if (selfClosing) body.remove_suffix(1);
                const std::size_t nameEnd = std::min(body.find_first_of(" \t\r\n"), body.size());
                const std::string name(body.substr(0, nameEnd));
                if (!ValidName(name)) return Fail("a tag without a valid name");
                // A second root leaves the loop with nothing open, so the check after it passes
                // and the root count below gives the error.
                if (open.size() == 1 && ++roots > 1) break;
                const std::uint32_t index = Add(parent, XmlNodeKind::Element, name, "");
                if (!Attributes(body.substr(nameEnd), index)) return Fail("a bad attribute");
                // A self-closing element is not pushed, since no end tag will come to pop it.
                if (!selfClosing) open.push_back(index);
                at = end + 1;
            }
        }
        if (open.size() > 1) return Fail("an element that is never closed");
        // The count is 0 for empty text or text with only comments and the like, and 2 after the
        // break above.
        if (roots != 1) return serial::Error{"The XML text must hold exactly one root element"};
        return std::move(document);
    }

private:
    std::string_view text;
    std::size_t at = 0;
    XmlDocument document;

    // The markup branches move `at` only after their checks, so an error there gives the offset of
    // the opening "<". A bad reference in text is reported at the end of that run of text.
    serial::Error Fail(std::string_view what) const {
        return serial::Error{"The text is not valid XML: " + std::string(what) + " at offset " + std::to_string(at)};
    }
    bool Starts(std::string_view prefix) const { return text.substr(at, prefix.size()) == prefix; }

    static std::string_view Trim(std::string_view s) {
        const std::size_t first = s.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    }

    // Bytes from 0x80 up are accepted, so UTF-8 names pass without being decoded. Digits, "-" and
    // "." may follow but not lead: "a-1" is valid, "1a" is not.
    static bool ValidName(std::string_view name) {
        if (name.empty()) return false;
        const unsigned char first = static_cast<unsigned char>(name[0]);
        if (!(std::isalpha(first) || first == '_' || first == ':' || first >= 0x80)) return false;
        for (char c : name) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (!(std::isalnum(u) || u == '_' || u == ':' || u == '-' || u == '.' || u >= 0x80)) return false;
        }
        return true;
    }

    // The '>' that ends the tag at `at`, outside quoted attribute values.
    std::size_t TagEnd() const {
        // Holds the quote character that opened the current value, or 0 outside one. In <a
        // t="1>2"> the first ">" is skipped and the last one ends the tag.
        char quote = 0;
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<') {
                // A "<" outside quotes means the tag was not closed before the next one began.
                return std::string_view::npos;
            } else if (c == '>') {
                return i;
            }
        }
        return std::string_view::npos;
    }

    // Returns an index because a pointer or reference into entries may not survive the next
    // emplace_back. The parent is looked up again after the append for the same reason.
    std::uint32_t Add(std::uint32_t parent, XmlNodeKind kind, std::string name, std::string value) {
        const auto index = static_cast<std::uint32_t>(document.entries.size());
        Entry& entry = document.entries.emplace_back();
        entry.kind = kind;
        entry.name = std::move(name);
        entry.value = std::move(value);
        document.entries[parent].children.push_back(index);
        return index;
    }

    // Reads name="value" pairs onto the entry until only whitespace is left, which is success; an
    // empty body is fine. An attribute without a value fails: in x y="1" the text before "=" is "x
    // y", which is not a valid name.
    bool Attributes(std::string_view body, std::uint32_t index) {
        std::size_t i = 0;
        while (true) {
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            if (i >= body.size()) return true;
            const std::size_t eq = body.find('=', i);
            if (eq == std::string_view::npos) return false;
            const std::string name(Trim(body.substr(i, eq - i)));
            if (!ValidName(name)) return false;
            std::size_t q = eq + 1;
            while (q < body.size() && std::isspace(static_cast<unsigned char>(body[q]))) ++q;
            if (q >= body.size() || (body[q] != '"' && body[q] != '\'')) return false;
            // The value ends at the same kind of quote that opened it, so "it's" is read whole.
            const std::size_t close = body.find(body[q], q + 1);
            if (close == std::string_view::npos) return false;
            std::string value;
            if (!Decode(body.substr(q + 1, close - q - 1), value)) return false;
            // A name may occur only once in a tag; a repeat fails the parse.
            for (const auto& [existing, v] : document.entries[index].attributes)
                if (existing == name) return false;
            document.entries[index].attributes.emplace_back(name, std::move(value));
            i = close + 1;
        }
    }

    // Writes one to four bytes by the size of the code. For 0x20ac the third case applies: 0xe0 |
    // 2, 0x80 | 2 and 0x80 | 0x2c give e2 82 ac. Decode has already refused codes above 0x10ffff,
    // so four bytes are enough.
    static void AppendUtf8(std::string& out, unsigned long code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    // Appends the text to `out` with its references replaced, so "a &lt; b" gives "a < b". A bare
    // "&" or an unknown name returns false, with `out` filled up to that point; callers then give
    // up the parse.
    static bool Decode(std::string_view raw, std::string& out) {
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos) return false;
            const std::string_view name = raw.substr(i + 1, semi - i - 1);
            if (name == "amp") out += '&';
            else if (name == "lt") out += '<';
            else if (name == "gt") out += '>';
            else if (name == "quot") out += '"';
            else if (name == "apos") out += '\'';
            else if (name.size() > 1 && name[0] == '#') {
                // "&#x41;" is read as 41 in base 16 and "&#65;" as 65 in base 10, both giving "A".
                const bool hex = name[1] == 'x';
                const std::string digits(name.substr(hex ? 2 : 1));
                if (digits.empty()) return false;
                char* end = nullptr;
                const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                // Leftover characters, as in "12z", leave `end` short of the terminator. A number
                // too large for the type comes back from strtoul as the greatest value, which the
                // upper limit refuses.
                if (*end != '\0' || code == 0 || code > 0x10ffff) return false;
                AppendUtf8(out, code);
            } else {
                return false;
            }
            // Moves to the semicolon; the loop's own step then goes past it.
            i = semi;
        }
        return true;
    }
};

serial::Result<XmlDocument> XmlDocument::Parse(std::string_view text) { return Builder(text).Run(); }

}  // namespace engine

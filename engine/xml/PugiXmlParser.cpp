// Parsing through pugixml, for the desktop and the server.
#include "engine/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <utility>

namespace engine {

namespace {

XmlNodeKind KindOf(pugi::xml_node_type type) {
    switch (type) {
    case pugi::node_declaration: return XmlNodeKind::Declaration;
    case pugi::node_doctype: return XmlNodeKind::DocumentType;
    case pugi::node_element: return XmlNodeKind::Element;
    case pugi::node_pcdata: return XmlNodeKind::Text;
    case pugi::node_cdata: return XmlNodeKind::CData;
    case pugi::node_comment: return XmlNodeKind::Comment;
    case pugi::node_pi: return XmlNodeKind::ProcessingInstruction;
    default: return XmlNodeKind::None;
    }
}

}  // namespace

class XmlDocument::Builder {
public:
    // Copies pugixml's tree into the flat entry list, walking with an explicit stack. The order of
    // the walk does not matter: each child is recorded on its parent, in order, as it is created.
    static void Copy(const pugi::xml_document& source, XmlDocument& target) {
        target.entries.emplace_back();
        std::vector<std::pair<pugi::xml_node, std::uint32_t>> stack{{source, 0}};
        while (!stack.empty()) {
            auto [node, parent] = stack.back();
            stack.pop_back();
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                const XmlNodeKind kind = KindOf(child.type());
                if (kind == XmlNodeKind::None) continue;
                const auto index = static_cast<std::uint32_t>(target.entries.size());
                Entry& entry = target.entries.emplace_back();
                entry.kind = kind;
                if (kind == XmlNodeKind::Element || kind == XmlNodeKind::Declaration ||
                    kind == XmlNodeKind::ProcessingInstruction) {
                    entry.name = child.name();
                }
                entry.value = child.value();
                for (pugi::xml_attribute attribute : child.attributes()) {
                    entry.attributes.emplace_back(attribute.name(), attribute.value());
                }
                target.entries[parent].children.push_back(index);
                if (child.first_child()) stack.emplace_back(child, index);
            }
        }
    }
};

serial::Result<XmlDocument> XmlDocument::Parse(std::string_view text) {
    pugi::xml_document source;
    // Whitespace-only text is dropped (pugixml keeps it only with parse_ws_pcdata); as a fragment,
    // text outside the root element is kept, so that the check below can refuse it.
    const unsigned options = pugi::parse_full | pugi::parse_fragment;
    const pugi::xml_parse_result parsed = source.load_buffer(text.data(), text.size(), options);
    if (!parsed) {
        return serial::Error{std::string("The text is not valid XML: ") + parsed.description() + " at offset " +
                             std::to_string(parsed.offset)};
    }
    // pugixml is lenient at the top level; a document has exactly one root element and no text.
    int elements = 0;
    for (pugi::xml_node node = source.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) ++elements;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            return serial::Error{"The XML text has text outside its root element"};
        }
    }
    if (elements != 1) return serial::Error{"The XML text must hold exactly one root element"};
    XmlDocument document;
    Builder::Copy(source, document);
    return document;
}

}  // namespace engine

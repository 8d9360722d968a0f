/*
 * Answers queries on the parsed tree, which is a flat list of entries linked by child indices. A
 * handle is a document pointer plus an index, and each step to a child looks up the child's index
 * and makes a new handle. Null handles and indices past the end give empty results, so lookups can
 * be chained without checks in between.
 */
#include "engine/xml/XmlDocument.h"

#include <utility>

namespace engine {

namespace {
// Name and Value return references, so their empty answer needs a string that outlives the call.
const std::string EMPTY;
}  // namespace

std::size_t XmlDocument::NodeCount() const { return entries.empty() ? 0 : entries[0].children.size(); }

XmlNode XmlDocument::Node(std::size_t index) const {
    if (index >= NodeCount()) return {};
    return XmlNode(this, entries[0].children[index]);
}

XmlNode XmlDocument::ChildElement(std::string_view name) const {
    if (entries.empty()) return {};
    return XmlNode(this, 0).ChildElement(name);
}

XmlNodeKind XmlNode::Kind() const { return document ? document->entries[index].kind : XmlNodeKind::None; }

const std::string& XmlNode::Name() const { return document ? document->entries[index].name : EMPTY; }

const std::string& XmlNode::Value() const {
    if (!document) return EMPTY;
    const auto& entry = document->entries[index];
    // Parsing stores a value for every kind of node, but only these four report it.
    const bool hasText = entry.kind == XmlNodeKind::Text || entry.kind == XmlNodeKind::CData ||
                         entry.kind == XmlNodeKind::Comment || entry.kind == XmlNodeKind::ProcessingInstruction;
    return hasText ? entry.value : EMPTY;
}

std::size_t XmlNode::ChildCount() const { return document ? document->entries[index].children.size() : 0; }

XmlNode XmlNode::Child(std::size_t childIndex) const {
    if (childIndex >= ChildCount()) return {};
    return XmlNode(document, document->entries[index].children[childIndex]);
}

XmlNode XmlNode::ChildElement(std::string_view name) const {
    if (!document) return {};
    for (std::uint32_t child : document->entries[index].children) {
        const auto& entry = document->entries[child];
        // Direct children only, with an exact, case-sensitive name match.
        if (entry.kind == XmlNodeKind::Element && entry.name == name) return XmlNode(document, child);
    }
    return {};
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!document) return std::nullopt;
    for (const auto& [key, value] : document->entries[index].attributes) {
        // An attribute present but empty gives "", which differs from the nullopt of a missing
        // one.
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string XmlNode::InnerText() const {
    if (!document) return {};
    std::string text;
    // Depth-first in document order with an explicit stack: reversed children go on top.
    std::vector<std::uint32_t> stack{index};
    // For <a>x<b>y</b>z</a>, popping a pushes z, b, x; x is taken first, then b pushes y above z,
    // giving "xyz".
    while (!stack.empty()) {
        const auto& entry = document->entries[stack.back()];
        stack.pop_back();
        if (entry.kind == XmlNodeKind::Text || entry.kind == XmlNodeKind::CData) text += entry.value;
        // None is the kind of entry 0, the document itself, so its children are walked too.
        if (entry.kind == XmlNodeKind::Element || entry.kind == XmlNodeKind::None) {
            stack.insert(stack.end(), entry.children.rbegin(), entry.children.rend());
        }
    }
    return text;
}

}  // namespace engine

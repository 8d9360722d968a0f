// A parsed XML document as a read-only tree of nodes. The node list is the one the language-filter
// answer is read by: the XML declaration is the document's first node, comments, processing
// instructions and the document type are nodes, whitespace-only text between elements is not.
#pragma once

#include "engine/serial/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class XmlNodeKind { None, Declaration, DocumentType, Element, Text, CData, Comment, ProcessingInstruction };

class XmlDocument;

// A handle on one node of its document; it stays valid while the document lives where it is (a
// moved or destroyed document leaves its handles dangling). A node that does
// not exist (a child past the end) is a null node: every query on it gives an empty answer.
class XmlNode {
public:
    XmlNode() = default;

    bool IsNull() const { return document == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    XmlNodeKind Kind() const;
    // Element, declaration and processing-instruction name; empty for other kinds.
    const std::string& Name() const;
    // Text of a text, CDATA or comment node, or the data of a processing instruction; empty for
    // other kinds.
    const std::string& Value() const;
    std::size_t ChildCount() const;
    XmlNode Child(std::size_t index) const;
    // First child element with this name, or a null node.
    XmlNode ChildElement(std::string_view name) const;
    std::optional<std::string> Attribute(std::string_view name) const;
    // The text of every text and CDATA node below this one, in document order.
    std::string InnerText() const;

private:
    friend class XmlDocument;
    XmlNode(const XmlDocument* document, std::uint32_t index) : document(document), index(index) {}

    const XmlDocument* document = nullptr;
    std::uint32_t index = 0;
};

class XmlDocument {
public:
    // Refuses text that is not well-formed XML or holds no element.
    static serial::Result<XmlDocument> Parse(std::string_view text);

    std::size_t NodeCount() const;
    XmlNode Node(std::size_t index) const;
    XmlNode ChildElement(std::string_view name) const;

private:
    friend class XmlNode;
    struct Entry {
        XmlNodeKind kind = XmlNodeKind::None;
        std::string name;
        std::string value;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::vector<std::uint32_t> children;
    };
    class Builder;

    // Entry 0 is the document itself; nodes are kept flat so that no walk over them recurses.
    std::vector<Entry> entries;
};

}  // namespace engine

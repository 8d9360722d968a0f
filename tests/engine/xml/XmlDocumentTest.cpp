/*
 * Checks how XML text becomes a tree of nodes that callers walk by index or by element name. Each
 * test hands text to XmlDocument::Parse and looks at Ok() on the result before reaching through it
 * to the document. Declarations, comments and processing instructions take up an index while
 * whitespace between elements does not, and reading the filter's answer by position depends on
 * that. A lookup that finds nothing yields a null node that can be queried further, whereas
 * malformed text yields a failed result with a message.
 */
#include "engine/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

using engine::XmlDocument;
using engine::XmlNodeKind;

namespace {

// The language filter's answer: the count of flagged words is the inner text of the fourth child
// of the document's second node.
constexpr const char* FILTER_ANSWER = R"(<?xml version="1.0" encoding="utf-8"?>
<rsp stat="ok">
  <method>webpurify.live.check</method>
  <format>rest</format>
  <!-- the text that was checked -->
  <found>2</found>
  <api_key>e4c09b7a63f1d8025ab7c4e9061f3d8b</api_key>
</rsp>
)";

}  // namespace

TEST(XmlDocument, CountsTheDeclarationAndCommentsButNotWhitespaceText) {
    const auto document = XmlDocument::Parse(FILTER_ANSWER);
    ASSERT_TRUE(document.Ok()) << document.ErrorMessage();
    // The declaration and rsp; the line breaks between and after them add nothing. ASSERT stops
    // here because the lines below index into these nodes.
    ASSERT_EQ(document->NodeCount(), 2u);
    EXPECT_EQ(document->Node(0).Kind(), XmlNodeKind::Declaration);
    EXPECT_EQ(document->Node(0).Attribute("encoding"), "utf-8");
    const auto rsp = document->Node(1);
    EXPECT_EQ(rsp.Kind(), XmlNodeKind::Element);
    EXPECT_EQ(rsp.Name(), "rsp");
    EXPECT_EQ(rsp.Attribute("stat"), "ok");
    // method, format, the comment, found and api_key, at 0 to 4. Dropping the comment would move
    // found from 3 to 2, and keeping whitespace text would push it further back.
    ASSERT_EQ(rsp.ChildCount(), 5u);
    EXPECT_EQ(rsp.Child(2).Kind(), XmlNodeKind::Comment);
    EXPECT_EQ(rsp.Child(2).Value(), " the text that was checked ");
    EXPECT_EQ(rsp.Child(3).Name(), "found");
    EXPECT_EQ(rsp.Child(3).InnerText(), "2");
    EXPECT_EQ(rsp.ChildElement("api_key").InnerText(), "e427b7b58992c3fb20f56a59bee18ad4");
    EXPECT_EQ(document->ChildElement("rsp").Child(0).InnerText(), "webpurify.live.check");
}

TEST(XmlDocument, InnerTextJoinsTextAndCDataBelowANodeButNotComments) {
    const auto document =
        XmlDocument::Parse("<a>one <b>two<!-- not this --><![CDATA[ <three> ]]></b> &amp; four</a>");
    ASSERT_TRUE(document.Ok()) << document.ErrorMessage();
    ASSERT_EQ(document->NodeCount(), 1u);
    // "one " + "two" + " <three> " + " & four". The double space is the CDATA's trailing space
    // followed by the text's leading one.
    EXPECT_EQ(document->Node(0).InnerText(), "one two <three>  & four");
    EXPECT_EQ(document->Node(0).Child(0).Kind(), XmlNodeKind::Text);
    // Inside b the text is 0, the comment 1 and the CDATA 2: a comment adds no inner text but
    // still holds its index.
    EXPECT_EQ(document->Node(0).Child(1).Child(2).Kind(), XmlNodeKind::CData);
}

TEST(XmlDocument, MissingNodesAreNullAndAnswerEmpty) {
    const auto document = XmlDocument::Parse("<rsp><found>1</found></rsp>");
    ASSERT_TRUE(document.Ok());
    // Without a declaration the element is the first node, and index 1 does not exist.
    EXPECT_TRUE(document->Node(1).IsNull());
    // A child of a null node is null again, so a chain of lookups needs no check between its
    // steps.
    EXPECT_TRUE(document->Node(1).Child(3).IsNull());
    EXPECT_EQ(document->Node(1).Child(3).InnerText(), "");
    EXPECT_EQ(document->Node(0).Child(5).Kind(), XmlNodeKind::None);
    EXPECT_TRUE(document->Node(0).ChildElement("missing").IsNull());
    // An absent attribute is an empty optional, which keeps it distinct from one that is present
    // with an empty value.
    EXPECT_FALSE(document->Node(0).Attribute("stat").has_value());
}

TEST(XmlDocument, RefusesTextThatIsNotXml) {
    // In order: nothing, no element, a wrong closing tag, two roots, JSON, a declaration without a
    // root, an unclosed attribute value, and text after the root.
    const char* cases[] = {"", "plain text", "<rsp><found>1</rsp>", "<a></a><b></b>", "{\"found\":1}",
                           "<?xml version=\"1.0\"?>", "<a attr=\"x></a>", "<a/>trailing text"};
    for (const char* text : cases) {
        const auto document = XmlDocument::Parse(text);
        EXPECT_FALSE(document.Ok()) << text;
        EXPECT_FALSE(document.ErrorMessage().empty()) << text;
    }
}

// With 100,000 levels, one call per level could exhaust the stack while parsing, while collecting
// the inner text, or while the document is destroyed at the end of the test.
TEST(XmlDocument, ReadsDeeplyNestedDocumentsWithoutRecursing) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < 100000; ++i) text += "</a>";
    const auto document = XmlDocument::Parse(text);
    ASSERT_TRUE(document.Ok()) << document.ErrorMessage();
    EXPECT_EQ(document->Node(0).InnerText(), "x");
}

TEST(XmlDocument, KeepsTheDocumentTypeAndProcessingInstructionsAsNodes) {
    const auto document = XmlDocument::Parse("<?xml version=\"1.0\"?><!DOCTYPE rsp><?style sheet?><rsp><?pi data?></rsp>");
    ASSERT_TRUE(document.Ok()) << document.ErrorMessage();
    ASSERT_EQ(document->NodeCount(), 4u);
    EXPECT_EQ(document->Node(0).Kind(), XmlNodeKind::Declaration);
    EXPECT_EQ(document->Node(1).Kind(), XmlNodeKind::DocumentType);
    EXPECT_EQ(document->Node(2).Kind(), XmlNodeKind::ProcessingInstruction);
    EXPECT_EQ(document->Node(2).Name(), "style");
    EXPECT_EQ(document->Node(2).Value(), "sheet");
    EXPECT_EQ(document->Node(3).Child(0).Value(), "data");
    // The instruction inside rsp is a child with a value, yet its data is not inner text.
    EXPECT_EQ(document->Node(3).InnerText(), "");
}

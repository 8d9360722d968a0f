// Fuzz target: XML reading must refuse or read any text without a crash, and every node of a
// document it read must answer the queries the language filter makes.
#include "engine/xml/XmlDocument.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = engine::XmlDocument::Parse({reinterpret_cast<const char*>(data), size});
    if (!document) return 0;
    for (std::size_t i = 0; i <= document->NodeCount(); ++i) {
        const engine::XmlNode node = document->Node(i);
        (void)node.InnerText();
        for (std::size_t k = 0; k <= node.ChildCount() && k < 64; ++k) {
            (void)node.Child(k).InnerText();
            (void)node.Child(k).Name();
            (void)node.Child(k).Value();
        }
        (void)node.ChildElement("found");
        (void)node.Attribute("stat");
    }
    return 0;
}

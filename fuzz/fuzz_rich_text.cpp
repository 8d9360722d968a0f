// Fuzz target: the rich text parser must read any text without a crash and lose none of it: the
// spans' texts joined are the text without its tags, and plain text comes out as it went in.
#include "engine/ui/RichText.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const engine::TextSpan& span : engine::ParseRichText(text, true)) {
        if (span.size && !(*span.size > 0)) std::abort();
        joined += span.text;
    }
    if (joined != engine::StripRichText(text)) std::abort();
    std::string plain;
    for (const engine::TextSpan& span : engine::ParseRichText(text, false)) plain += span.text;
    if (plain != text) std::abort();
    return 0;
}

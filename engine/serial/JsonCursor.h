// A forward-only reader of JSON text (RFC 8259) for JsonReader: it reads one token at a time
// straight from the text, so that records are filled without building a document first. Every
// read checks the grammar; a failure leaves the cursor failed with the offset of the fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::serial {

enum class JsonKind { End, Object, Array, String, Number, Boolean, Null, Invalid };

class JsonCursor {
public:
    // A leading byte-order mark is skipped, as some servers send one.
    explicit JsonCursor(std::string_view text) : text(text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    }

    bool Failed() const { return failed; }
    std::size_t Offset() const { return pos; }
    // Marks the text as not JSON; always returns false.
    bool Fail();

    // Kind of the next value, after skipping whitespace; does not consume it.
    JsonKind Peek();
    // True when only whitespace is left.
    bool AtEnd();

    bool ReadNull();
    bool ReadBoolean(bool& value);
    // The literal of the next number, checked against the grammar.
    bool ReadNumber(std::string_view& literal);
    bool ReadString(std::string& value);

    // Objects: BeginObject, then NextMember until it gives false (check Failed()); each member's
    // value is read or skipped before the next call.
    bool BeginObject();
    bool NextMember(std::string_view& key);
    bool BeginArray();
    bool NextElement();

    // Skips one value of any kind, nested to any depth, without recursing.
    bool SkipValue();

private:
    void SkipWhitespace();
    bool Literal(std::string_view word);
    bool StringInto(std::string& out);
    bool CopyUtf8(std::string& out);
    bool HexQuad(std::uint32_t& code);

    std::string_view text;
    std::size_t pos = 0;
    bool failed = false;
    bool firstInContainer = false;
    std::string keyBuffer;
};

}  // namespace engine::serial

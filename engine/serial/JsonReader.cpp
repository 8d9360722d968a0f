/*
 * Holds the parts of the reader that do not depend on the record type: error wording, the path to
 * the current value, and text to double. The templates push a name or index onto the path on
 * entering a value and pop it only on success, so after an error the path still leads to the value
 * at fault.
 */
#include "engine/serial/JsonReader.h"

#include "engine/serial/FloatChars.h"

namespace engine::serial {

namespace {

std::string_view KindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Object: return "object";
    case JsonKind::Array: return "array";
    case JsonKind::String: return "string";
    case JsonKind::Number: return "number";
    case JsonKind::Boolean: return "boolean";
    case JsonKind::Null: return "null";
    default: return "nothing";
    }
}

}  // namespace

std::string JsonReader::Message(const JsonCursor& cursor, const Context& context) {
    // An empty `expected` means that no type mismatch was noted, as when text is left over after
    // the top-level value.
    if (cursor.Failed() || context.expected.empty()) {
        return "The text is not valid JSON (at offset " + std::to_string(cursor.Offset()) + ")";
    }
    std::string message = "JSON value";
    if (!context.path.empty()) message += " '" + context.path + "'";
    message += ": expected " + context.expected + ", found " + context.found;
    return message;
}

bool JsonReader::Fail(JsonCursor& cursor, Context& context, JsonKind kind, std::string_view expected) {
    context.expected = expected;
    context.found = KindName(kind);
    // Numbers and booleans are short: name them, so that the message shows what was sent.
    if (kind == JsonKind::Number) {
        std::string_view literal;
        // A malformed number marks the cursor failed here, and Message then reports invalid JSON
        // instead of a wrong type.
        if (cursor.ReadNumber(literal)) context.found += " " + std::string(literal);
    } else if (kind == JsonKind::Boolean) {
        bool value = false;
        if (cursor.ReadBoolean(value)) context.found += value ? " true" : " false";
    }
    return false;
}

bool JsonReader::ParseDouble(std::string_view literal, double& value) {
    const auto result = FromChars(literal.data(), literal.data() + literal.size(), value);
    return result.ec == std::errc{} && result.ptr == literal.data() + literal.size();
}

// Returns the old length, which Pop needs to cut the path back. With PushIndex this builds paths
// such as "runs[2].score".
std::size_t JsonReader::PushMember(Context& context, std::string_view name) {
    const std::size_t mark = context.path.size();
    if (!context.path.empty()) context.path.push_back('.');
    context.path.append(name);
    return mark;
}

std::size_t JsonReader::PushIndex(Context& context, std::size_t index) {
    const std::size_t mark = context.path.size();
    context.path += "[" + std::to_string(index) + "]";
    return mark;
}

}  // namespace engine::serial

#include "engine/serial/JsonReader.h"

namespace engine::serial {

Result<JsonReader::Json> JsonReader::Parse(std::string_view text) {
    // allow_exceptions = false: a malformed text yields a discarded value instead of a throw.
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return Error{"The text is not valid JSON"};
    return document;
}

std::string JsonReader::Context::Message() const {
    std::string message = "JSON value";
    if (!path.empty()) message += " '" + path + "'";
    message += ": expected " + expected + ", found " + found;
    return message;
}

bool JsonReader::Fail(Context& context, const Json& value, std::string_view expected) {
    context.expected = expected;
    context.found = value.type_name();
    if (value.is_number() || value.is_boolean()) context.found += " " + value.dump();
    return false;
}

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

/*
 * Reads a cell as the type the caller wants, whichever type the back-end stored. The plain readers
 * turn NULL into 0 or an empty string, so the optional readers test for NULL first to keep it
 * distinct. A column index out of range throws from cells.at.
 */
#include "server/store/SqlValue.h"

#include <charconv>
#include <cstdlib>

namespace server {

std::int64_t SqlRow::Int(std::size_t column) const {
    const SqlValue& cell = cells.at(column);
    if (auto* value = std::get_if<std::int64_t>(&cell)) return *value;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* value = std::get_if<double>(&cell)) return static_cast<std::int64_t>(*value);
    if (auto* value = std::get_if<std::string>(&cell)) {
        std::int64_t number = 0;
        // Parsing stops at the first character that does not fit, so "12.7" gives 12; text without
        // a leading number, or one out of range, leaves 0.
        std::from_chars(value->data(), value->data() + value->size(), number);
        return number;
    }
    return 0;
}

double SqlRow::Real(std::size_t column) const {
    const SqlValue& cell = cells.at(column);
    if (auto* value = std::get_if<double>(&cell)) return *value;
    if (auto* value = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*value);
    if (auto* value = std::get_if<std::string>(&cell)) return std::strtod(value->c_str(), nullptr);
    return 0;
}

std::string SqlRow::Text(std::size_t column) const {
    const SqlValue& cell = cells.at(column);
    if (auto* value = std::get_if<std::string>(&cell)) return *value;
    if (auto* value = std::get_if<std::int64_t>(&cell)) return std::to_string(*value);
    // Writes six decimals, so 0.5 becomes "0.500000".
    if (auto* value = std::get_if<double>(&cell)) return std::to_string(*value);
    return {};
}

std::optional<std::int64_t> SqlRow::OptionalInt(std::size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Int(column);
}

std::optional<double> SqlRow::OptionalReal(std::size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Real(column);
}

std::optional<std::string> SqlRow::OptionalText(std::size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

std::optional<bool> SqlRow::OptionalBool(std::size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Bool(column);
}

}  // namespace server

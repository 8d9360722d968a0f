// Values that cross between the store and a SQL back-end: bound parameters and result cells.
// A statement's text never holds a value; every value goes through one of these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;

inline SqlValue SqlInt(std::int64_t value) { return value; }
inline SqlValue SqlBool(bool value) { return std::int64_t{value ? 1 : 0}; }
inline SqlValue SqlReal(double value) { return value; }
inline SqlValue SqlText(std::string value) { return value; }

template <class T>
SqlValue SqlOptional(const std::optional<T>& value) {
    if (!value) return std::monostate{};
    if constexpr (std::is_same_v<T, bool>) {
        return SqlBool(*value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::int64_t{*value};
    } else if constexpr (std::is_floating_point_v<T>) {
        return double{*value};
    } else {
        return std::string(*value);
    }
}

// One result row. Cells are read by column index; a back-end fills them as the typed value the
// column holds, and the readers convert between integer, real and text where a back-end differs.
class SqlRow {
public:
    std::vector<SqlValue> cells;

    bool IsNull(std::size_t column) const { return std::holds_alternative<std::monostate>(cells.at(column)); }
    std::int64_t Int(std::size_t column) const;
    double Real(std::size_t column) const;
    std::string Text(std::size_t column) const;
    bool Bool(std::size_t column) const { return Int(column) != 0; }

    std::optional<std::int64_t> OptionalInt(std::size_t column) const;
    std::optional<double> OptionalReal(std::size_t column) const;
    std::optional<std::string> OptionalText(std::size_t column) const;
    std::optional<bool> OptionalBool(std::size_t column) const;
};

}  // namespace server

// The field list that every serializer walks. A record is a plain struct with public fields that
// names them once, in declaration order, through one member template:
//
//     struct Test {
//         float responseTime = 0;
//         PatternType pattern = PatternType::Alphanumeric;
//         template <class V> void Fields(V& v) { v("responseTime", responseTime); v("pattern", pattern); }
//     };
//
// Field types: bool, integers, float, double, std::string, enumerations, records, std::vector and
// std::array of any of these, std::optional / std::unique_ptr / std::shared_ptr (empty = absent,
// written as null), and std::variant of records (a field of a base kind holding one of several
// kinds; std::monostate = absent).
//
// An enumeration can name its values with a function found by argument-dependent lookup, entry i
// naming the value i:
//
//     constexpr std::array<std::string_view, 2> EnumNames(PatternType) { return {"Alphanumeric", "Shapes"}; }
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::serial {

namespace detail {
struct FieldProbe {
    template <class U>
    void operator()(std::string_view, U&) {}
};
}  // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, detail::FieldProbe& probe) { record.Fields(probe); };

// Writers only read the fields, but Fields() is one non-const template so that a record declares
// its list once for reading and writing alike.
template <Record T, class V>
void VisitFields(const T& record, V& visitor) {
    const_cast<T&>(record).Fields(visitor);
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumNames(value).size() } -> std::convertible_to<std::size_t>;
};

// The name of an enumeration value, or empty when the enumeration has no names or the value none.
template <class E>
std::string_view EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        const auto names = EnumNames(value);
        const auto index = static_cast<std::int64_t>(value);
        if (index >= 0 && static_cast<std::size_t>(index) < names.size()) return names[static_cast<std::size_t>(index)];
    }
    return {};
}

template <class E>
bool EnumFromName(std::string_view name, E& value) {
    if constexpr (NamedEnum<E>) {
        const auto names = EnumNames(E{});
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                value = static_cast<E>(i);
                return true;
            }
        }
    }
    return false;
}

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsOwningPointer : std::false_type {};
template <class T> struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};

template <class T> struct IsVariant : std::false_type {};
template <class... T> struct IsVariant<std::variant<T...>> : std::true_type {};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

}  // namespace engine::serial

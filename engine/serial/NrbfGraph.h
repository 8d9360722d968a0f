// The object model of a binary object stream in the [MS-NRBF] format: class objects with their
// member names and types, strings, arrays, primitive values, nulls and references between objects.
// Objects live in one flat list and refer to each other by index, so shared objects stay shared
// and a cyclic stream cannot make a walk recurse without end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::serial {

enum class NrbfPrimitive : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfArrayKind : std::uint8_t { Binary, SingleObject, SingleString, SinglePrimitive };

enum class NrbfBinaryArrayType : std::uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5,
};

// A decimal is carried as its text; a time span as ticks; a date as its raw 64 bits (ticks and kind).
struct NrbfDecimal {
    std::uint32_t textIndex = 0;  // into NrbfGraph::decimals
    bool operator==(const NrbfDecimal&) const = default;
};
struct NrbfTimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const NrbfTimeSpan&) const = default;
};
struct NrbfDateTime {
    std::uint64_t raw = 0;
    bool operator==(const NrbfDateTime&) const = default;
};

// Alternatives in the order of their type codes, so that the code follows from the index.
using NrbfPrimitiveValue = std::variant<bool, std::uint8_t, char16_t, NrbfDecimal, double, std::int16_t, std::int32_t,
                                        std::int64_t, std::int8_t, float, NrbfTimeSpan, NrbfDateTime, std::uint16_t,
                                        std::uint32_t, std::uint64_t>;

NrbfPrimitive PrimitiveTypeOf(const NrbfPrimitiveValue& value);

struct NrbfObjectRef {
    std::uint32_t index = 0;  // into NrbfGraph::objects
    bool operator==(const NrbfObjectRef&) const = default;
};

// A member or element: null, a primitive, or an object of the graph.
using NrbfValue = std::variant<std::monostate, NrbfPrimitiveValue, NrbfObjectRef>;

// The declared type of a member or of the elements of an array.
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string libraryName;                        // Class

    static NrbfMemberType Primitive(NrbfPrimitive type) { return {NrbfBinaryType::Primitive, type, {}, {}}; }
    static NrbfMemberType PrimitiveArray(NrbfPrimitive type) { return {NrbfBinaryType::PrimitiveArray, type, {}, {}}; }
    static NrbfMemberType String() { return {NrbfBinaryType::String, {}, {}, {}}; }
    static NrbfMemberType Object() { return {NrbfBinaryType::Object, {}, {}, {}}; }
    static NrbfMemberType StringArray() { return {NrbfBinaryType::StringArray, {}, {}, {}}; }
    static NrbfMemberType ObjectArray() { return {NrbfBinaryType::ObjectArray, {}, {}, {}}; }
    static NrbfMemberType SystemClass(std::string name) { return {NrbfBinaryType::SystemClass, {}, std::move(name), {}}; }
    static NrbfMemberType Class(std::string name, std::string library) {
        return {NrbfBinaryType::Class, {}, std::move(name), std::move(library)};
    }
    bool operator==(const NrbfMemberType&) const = default;
};

struct NrbfClassInfo {
    std::string name;
    std::string libraryName;  // empty for a system class, which has no library
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;
    bool hasMemberTypes = true;  // false: the stream declared member names only
};

struct NrbfClass {
    std::uint32_t classInfo = 0;  // into NrbfGraph::classes
    std::vector<NrbfValue> members;
    // A value type (an enumeration, a struct) is written inline where it is used, never shared.
    bool valueType = false;
};

struct NrbfString {
    std::string text;  // UTF-8
};

struct NrbfArray {
    NrbfArrayKind kind = NrbfArrayKind::Binary;
    NrbfBinaryArrayType arrayType = NrbfBinaryArrayType::Single;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // only for the offset array types
    NrbfMemberType elementType;
    std::vector<NrbfValue> elements;
};

using NrbfObject = std::variant<NrbfClass, NrbfString, NrbfArray>;

// A growable list (the platform's generic list): its item array, as long as its capacity, with
// the first `size` entries in use.
struct NrbfListView {
    const NrbfArray* items = nullptr;  // null for a list whose item array is null
    std::int32_t size = 0;
    std::int32_t version = 0;
    std::int32_t Capacity() const { return items ? static_cast<std::int32_t>(items->elements.size()) : 0; }
};

class NrbfGraph {
public:
    // Class name of the platform's generic list; the item type follows it in double brackets.
    static constexpr std::string_view LIST_CLASS = "System.Collections.Generic.List`1";

    std::vector<NrbfClassInfo> classes;
    std::vector<NrbfObject> objects;
    std::vector<std::string> decimals;
    NrbfValue root;

    // Building.
    std::uint32_t AddClassInfo(NrbfClassInfo info);
    NrbfValue AddObject(NrbfObject object);
    NrbfValue AddClass(std::uint32_t classInfo, std::vector<NrbfValue> members);
    NrbfValue AddValueType(std::uint32_t classInfo, std::vector<NrbfValue> members);
    NrbfValue AddString(std::string text);
    NrbfValue AddCharArray(std::u16string_view chars);
    NrbfValue AddSingleArray(std::span<const float> values);
    NrbfValue AddPrimitiveArray(NrbfPrimitive type, std::vector<NrbfValue> values);
    // A binary array of one dimension whose elements are of a class type (written as the
    // platform writes arrays of records).
    NrbfValue AddClassArray(std::string elementClass, std::string library, std::vector<NrbfValue> elements);
    // An enumeration value: a value type with the single Int32 member "value__".
    NrbfValue AddEnum(const std::string& enumType, const std::string& library, std::int32_t value);
    // The platform's generic list of records of `itemClass`: item array of `capacity` entries (at
    // least the number of items; free entries null), count and change counter.
    NrbfValue AddList(const std::string& itemClass, const std::string& library, std::vector<NrbfValue> items,
                      std::int32_t capacity, std::int32_t version);
    // The member type of a field that holds such a list.
    static NrbfMemberType ListMemberType(const std::string& itemClass, const std::string& library);

    template <class T>
    static NrbfValue Primitive(T value) {
        return NrbfValue{NrbfPrimitiveValue{value}};
    }

    // Reading: each returns null / nullopt when the value is not of that kind.
    const NrbfObject* ObjectAt(const NrbfValue& value) const;
    const NrbfClass* ClassAt(const NrbfValue& value) const;
    const NrbfArray* ArrayAt(const NrbfValue& value) const;
    const std::string* StringAt(const NrbfValue& value) const;
    const NrbfClassInfo& InfoOf(const NrbfClass& object) const { return classes[object.classInfo]; }
    static bool IsNull(const NrbfValue& value) { return std::holds_alternative<std::monostate>(value); }

    template <class T>
    static std::optional<T> PrimitiveAt(const NrbfValue& value) {
        const auto* primitive = std::get_if<NrbfPrimitiveValue>(&value);
        if (!primitive) return std::nullopt;
        const auto* typed = std::get_if<T>(primitive);
        if (!typed) return std::nullopt;
        return *typed;
    }
    // An Int32, or an enumeration stored as a value type with one Int32 member.
    std::optional<std::int32_t> Int32OrEnumAt(const NrbfValue& value) const;
    // A class with the three members item array (or null), Int32 count and Int32 change counter,
    // whose count fits the array.
    std::optional<NrbfListView> ListAt(const NrbfValue& value) const;
    std::optional<std::u16string> CharsAt(const NrbfValue& value) const;
    std::optional<std::vector<float>> SinglesAt(const NrbfValue& value) const;

private:
    std::optional<std::uint32_t> FindClassInfo(std::string_view name, std::string_view library) const;
};

}  // namespace engine::serial

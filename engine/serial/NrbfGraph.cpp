/*
 * Builds an object graph and answers typed questions about it. The Add functions append to the
 * flat lists and return an index, wrapped as a reference for objects, so a child is added first
 * and its reference is then placed in the parent's members. The lookups go through ObjectAt and
 * narrow the result by kind, reporting a mismatch as null or nullopt instead of throwing. Pointers
 * they return lead into the vectors and can dangle once another object is added; indexes stay
 * good.
 */
#include "engine/serial/NrbfGraph.h"

namespace engine::serial {

namespace {

// Looked up by variant index, so the order must be that of NrbfPrimitiveValue. Index plus one
// would not do as the code: Decimal has index 3 but code 5.
constexpr NrbfPrimitive PRIMITIVE_OF_INDEX[] = {
    NrbfPrimitive::Boolean, NrbfPrimitive::Byte,   NrbfPrimitive::Char,     NrbfPrimitive::Decimal,
    NrbfPrimitive::Double,  NrbfPrimitive::Int16,  NrbfPrimitive::Int32,    NrbfPrimitive::Int64,
    NrbfPrimitive::SByte,   NrbfPrimitive::Single, NrbfPrimitive::TimeSpan, NrbfPrimitive::DateTime,
    NrbfPrimitive::UInt16,  NrbfPrimitive::UInt32, NrbfPrimitive::UInt64,
};
// Catches a missing or extra entry, but not two entries in the wrong order.
static_assert(std::size(PRIMITIVE_OF_INDEX) == std::variant_size_v<NrbfPrimitiveValue>);

// The platform names a generic list by its item type's fully qualified name.
std::string ListClassName(const std::string& itemClass, const std::string& library) {
    // For item class "Game.Item" in library "Game" the name ends in [[Game.Item, Game]].
    return std::string(NrbfGraph::LIST_CLASS) + "[[" + itemClass + ", " + library + "]]";
}

}  // namespace

NrbfPrimitive PrimitiveTypeOf(const NrbfPrimitiveValue& value) { return PRIMITIVE_OF_INDEX[value.index()]; }

// Appends without looking for an equal entry; AddEnum and AddList search first so that their
// values share one entry.
std::uint32_t NrbfGraph::AddClassInfo(NrbfClassInfo info) {
    classes.push_back(std::move(info));
    return static_cast<std::uint32_t>(classes.size() - 1);
}

NrbfValue NrbfGraph::AddObject(NrbfObject object) {
    objects.push_back(std::move(object));
    return NrbfObjectRef{static_cast<std::uint32_t>(objects.size() - 1)};
}

// Members pair with the names and types of the class info by position, so the caller must give
// them in that order.
NrbfValue NrbfGraph::AddClass(std::uint32_t classInfo, std::vector<NrbfValue> members) {
    return AddObject(NrbfClass{classInfo, std::move(members), false});
}

NrbfValue NrbfGraph::AddValueType(std::uint32_t classInfo, std::vector<NrbfValue> members) {
    return AddObject(NrbfClass{classInfo, std::move(members), true});
}

NrbfValue NrbfGraph::AddString(std::string text) { return AddObject(NrbfString{std::move(text)}); }

// The element type comes from `type`, not from the values, so the caller must pass primitives of
// that type, as the two typed array functions do.
NrbfValue NrbfGraph::AddPrimitiveArray(NrbfPrimitive type, std::vector<NrbfValue> values) {
    NrbfArray array;
    array.kind = NrbfArrayKind::SinglePrimitive;
    array.lengths = {static_cast<std::int32_t>(values.size())};
    array.elementType = NrbfMemberType::Primitive(type);
    array.elements = std::move(values);
    return AddObject(std::move(array));
}

NrbfValue NrbfGraph::AddCharArray(std::u16string_view chars) {
    std::vector<NrbfValue> values;
    values.reserve(chars.size());
    // One element per UTF-16 unit: a character outside the basic plane takes two.
    for (char16_t c : chars) values.push_back(Primitive(c));
    return AddPrimitiveArray(NrbfPrimitive::Char, std::move(values));
}

NrbfValue NrbfGraph::AddSingleArray(std::span<const float> floats) {
    std::vector<NrbfValue> values;
    values.reserve(floats.size());
    for (float f : floats) values.push_back(Primitive(f));
    return AddPrimitiveArray(NrbfPrimitive::Single, std::move(values));
}

NrbfValue NrbfGraph::AddClassArray(std::string elementClass, std::string library, std::vector<NrbfValue> elements) {
    NrbfArray array;
    array.kind = NrbfArrayKind::Binary;
    array.arrayType = NrbfBinaryArrayType::Single;
    array.lengths = {static_cast<std::int32_t>(elements.size())};
    array.elementType = NrbfMemberType::Class(std::move(elementClass), std::move(library));
    array.elements = std::move(elements);
    return AddObject(std::move(array));
}

std::optional<std::uint32_t> NrbfGraph::FindClassInfo(std::string_view name, std::string_view library) const {
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].name == name && classes[i].libraryName == library) return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

NrbfValue NrbfGraph::AddEnum(const std::string& enumType, const std::string& library, std::int32_t value) {
    auto info = FindClassInfo(enumType, library);
    if (!info) {
        // Made on the first value of this enumeration and found again by name and library for
        // later ones.
        info = AddClassInfo({enumType, library, {"value__"}, {NrbfMemberType::Primitive(NrbfPrimitive::Int32)}, true});
    }
    return AddValueType(*info, {Primitive(value)});
}

NrbfMemberType NrbfGraph::ListMemberType(const std::string& itemClass, const std::string& library) {
    // A system class has no library of its own; the item's library is carried inside the list
    // name.
    return NrbfMemberType::SystemClass(ListClassName(itemClass, library));
}

NrbfValue NrbfGraph::AddList(const std::string& itemClass, const std::string& library, std::vector<NrbfValue> items,
                             std::int32_t capacity, std::int32_t version) {
    // Taken before the resize, which pads with nulls. Three items with capacity 8 give a `_size`
    // of 3 and eight entries; a capacity below the count, even a negative one, is raised to the
    // count.
    const auto size = static_cast<std::int32_t>(items.size());
    if (capacity < size) capacity = size;
    items.resize(static_cast<std::size_t>(capacity));
    const std::string listName = ListClassName(itemClass, library);
    // Searched with an empty library because the list class is entered as a system class, while
    // its item array below belongs to the item's library.
    auto info = FindClassInfo(listName, "");
    if (!info) {
        info = AddClassInfo({listName,
                             "",
                             {"_items", "_size", "_version"},
                             {NrbfMemberType::Class(itemClass + "[]", library),
                              NrbfMemberType::Primitive(NrbfPrimitive::Int32),
                              NrbfMemberType::Primitive(NrbfPrimitive::Int32)},
                             true});
    }
    // The array must exist first, since the list's first member is the reference to it.
    const NrbfValue array = AddClassArray(itemClass, library, std::move(items));
    return AddClass(*info, {array, Primitive(size), Primitive(version)});
}

const NrbfObject* NrbfGraph::ObjectAt(const NrbfValue& value) const {
    const auto* ref = std::get_if<NrbfObjectRef>(&value);
    // A null, a primitive and an index past the end all give null, so the lookups built on this
    // need no check of their own.
    if (!ref || ref->index >= objects.size()) return nullptr;
    return &objects[ref->index];
}

const NrbfClass* NrbfGraph::ClassAt(const NrbfValue& value) const {
    const NrbfObject* object = ObjectAt(value);
    return object ? std::get_if<NrbfClass>(object) : nullptr;
}

const NrbfArray* NrbfGraph::ArrayAt(const NrbfValue& value) const {
    const NrbfObject* object = ObjectAt(value);
    return object ? std::get_if<NrbfArray>(object) : nullptr;
}

const std::string* NrbfGraph::StringAt(const NrbfValue& value) const {
    const NrbfObject* object = ObjectAt(value);
    const auto* string = object ? std::get_if<NrbfString>(object) : nullptr;
    return string ? &string->text : nullptr;
}

std::optional<std::int32_t> NrbfGraph::Int32OrEnumAt(const NrbfValue& value) const {
    if (auto number = PrimitiveAt<std::int32_t>(value)) return number;
    const NrbfClass* boxed = ClassAt(value);
    // Only the shape counts: one member holding an Int32. Neither the member's name nor the value
    // type flag is consulted.
    if (!boxed || boxed->members.size() != 1) return std::nullopt;
    return PrimitiveAt<std::int32_t>(boxed->members[0]);
}

std::optional<NrbfListView> NrbfGraph::ListAt(const NrbfValue& value) const {
    const NrbfClass* list = ClassAt(value);
    if (!list || list->members.size() != 3) return std::nullopt;
    NrbfListView view;
    // A null item array is accepted with capacity 0, so the size must then be 0; a first member
    // that is neither null nor an array is not a list.
    if (!IsNull(list->members[0])) {
        view.items = ArrayAt(list->members[0]);
        if (!view.items) return std::nullopt;
    }
    const auto size = PrimitiveAt<std::int32_t>(list->members[1]);
    const auto version = PrimitiveAt<std::int32_t>(list->members[2]);
    // Lets callers index the items up to `size` without a further bounds check.
    if (!size || !version || *size < 0 || *size > view.Capacity()) return std::nullopt;
    view.size = *size;
    view.version = *version;
    return view;
}

std::optional<std::u16string> NrbfGraph::CharsAt(const NrbfValue& value) const {
    const NrbfArray* array = ArrayAt(value);
    if (!array) return std::nullopt;
    std::u16string chars;
    chars.reserve(array->elements.size());
    for (const NrbfValue& element : array->elements) {
        const auto c = PrimitiveAt<char16_t>(element);
        // One element of another kind, null included, fails the whole read; an empty array gives
        // an empty text, not nullopt.
        if (!c) return std::nullopt;
        chars.push_back(*c);
    }
    return chars;
}

std::optional<std::vector<float>> NrbfGraph::SinglesAt(const NrbfValue& value) const {
    const NrbfArray* array = ArrayAt(value);
    if (!array) return std::nullopt;
    std::vector<float> floats;
    floats.reserve(array->elements.size());
    for (const NrbfValue& element : array->elements) {
        // The stored type must be exactly float: a double or an integer is not converted and fails
        // the read.
        const auto f = PrimitiveAt<float>(element);
        if (!f) return std::nullopt;
        floats.push_back(*f);
    }
    return floats;
}

}  // namespace engine::serial

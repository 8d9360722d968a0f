/*
 * Parses a binary object stream into an NrbfGraph in one forward pass and then patches the
 * references. Parser::Run reads the header, then records up to the end record, then resolves
 * references, and stops at the first failure. Nesting is handled by mutual recursion:
 * ReadObjectRecord reads a class or array, whose members or elements go through ReadSlot, which
 * calls ReadObjectRecord for an inline object. The reading functions return false once Fail has
 * stored a message, so callers only pass false on. Depth, remaining bytes and a value budget limit
 * what a stream can make the parser do.
 */
#include "engine/serial/NrbfReader.h"

#include "engine/serial/NrbfRecord.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace engine::serial {

namespace {

// Smallest number of bytes one value of a primitive type takes in the stream; 0 for codes that
// are not a primitive value.
std::size_t MinimumSize(std::uint8_t code) {
    // The enumeration has a fixed underlying type, so casting an unlisted code is well defined;
    // such a code, 4 for example, matches no case and ends at the 0 below.
    switch (static_cast<NrbfPrimitive>(code)) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::Char:
    // Text with a length prefix, which takes at least one byte even when the text is empty.
    case NrbfPrimitive::Decimal:
    case NrbfPrimitive::SByte: return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16: return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single: return 4;
    case NrbfPrimitive::Double:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime: return 8;
    }
    return 0;
}

// Values any stream may declare beyond four per byte of input: room for long runs of nulls in a
// small stream, at most some 24 MB of values.
constexpr std::size_t BASE_BUDGET = std::size_t{1} << 20;

// Serves one stream only: position, budget and id tables belong to it, and Run moves the graph
// out. The bytes are viewed, not copied, so they must outlive the parser.
class Parser {
public:
    // A stream of 1000 bytes may declare 4000 + 1048576 = 1052576 values.
    explicit Parser(std::span<const std::uint8_t> bytes)
        : bytes(bytes), budget(4 * bytes.size() + BASE_BUDGET) {}

    Result<NrbfGraph> Run() {
        // The order is fixed: the header supplies the root id, and references can be resolved only
        // once all object ids are known.
        if (!ReadHeader() || !ReadRecords() || !ResolveReferences()) return Error{error};
        return std::move(graph);
    }

private:
    // A reference to fill in later: `object` is the owner's index in the graph, `slot` the member
    // or element within it, and `id` the target's id in the stream.
    struct Fixup {
        std::uint32_t object;
        std::uint32_t slot;
        std::int32_t id;
    };

    std::span<const std::uint8_t> bytes;
    // Stays at or below the size of the input because each advance follows a Need check; Remaining
    // relies on this, as its subtraction is unsigned.
    std::size_t pos = 0;
    std::size_t budget;
    NrbfGraph graph;
    std::string error;
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, std::string> libraries;
    // From stream id to index in graph.objects. The stream chooses its ids freely, with gaps or
    // below zero, so they cannot serve as indexes.
    std::unordered_map<std::int32_t, std::uint32_t> objectOfId;
    // From the id of a class object to its entry in graph.classes, so that a later ClassWithId
    // record can name that object and reuse its member list.
    std::unordered_map<std::int32_t, std::uint32_t> classOfId;
    std::vector<Fixup> fixups;

    bool Fail(std::string message) {
        // Keeps the first message. The offset is where reading stood when the fault was noticed,
        // which is often just past the field at fault.
        if (error.empty()) error = fmt::format("Binary object stream, offset {}: {}", pos, message);
        return false;
    }

    std::size_t Remaining() const { return bytes.size() - pos; }

    // Every vector of values is charged against a budget proportional to the input, since a short
    // null run can stand for a very long array.
    bool Charge(std::size_t count) {
        // Compared before subtracting, since the unsigned budget would wrap.
        if (count > budget) return Fail("the stream declares more values than its size allows");
        budget -= count;
        return true;
    }

    bool Need(std::size_t count) {
        // Compared with what is left rather than by adding to `pos`, which could overflow for a
        // huge count.
        if (count > Remaining()) return Fail("the stream ends inside a record");
        return true;
    }

    bool ReadByte(std::uint8_t& value) {
        if (!Need(1)) return false;
        value = bytes[pos++];
        return true;
    }

    template <class T>
    bool ReadLittle(T& value) {
        if (!Need(sizeof(T))) return false;
        // Built byte by byte in an unsigned type, so the result does not depend on the host's byte
        // order and no bit is shifted into a sign. Bytes 2A 01 00 00 give 0x12A, or 298.
        std::make_unsigned_t<T> raw = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            raw |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(bytes[pos + i]) << (8 * i));
        }
        pos += sizeof(T);
        value = static_cast<T>(raw);
        return true;
    }

    // Counts are signed in the stream; after this check the casts to std::size_t keep their value.
    bool ReadCount(std::int32_t& value, const char* what) {
        if (!ReadLittle(value)) return false;
        if (value < 0) return Fail(fmt::format("negative {} {}", what, value));
        return true;
    }

    bool ReadString(std::string& text) {
        std::uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, and the high bit of a byte says
        // that another follows: AC 02 is 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            std::uint8_t part = 0;
            if (!ReadByte(part)) return false;
            // The fifth byte may add only bits 28 to 30, which keeps the length within a signed
            // 32-bit number. A set continuation bit is also above 0x07, so the loop ends here at
            // the latest.
            if (shift == 28 && part > 0x07) return Fail("string length out of range");
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        // Checked before the text is assigned, so a false length allocates nothing.
        if (!Need(length)) return false;
        text.assign(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return true;
    }

    // One UTF-8 encoded character; `allowPair` lets a four-byte sequence stand for a surrogate pair,
    // as it does inside character arrays.
    bool ReadUtf8(char32_t& code, bool allowPair) {
        std::uint8_t lead = 0;
        if (!ReadByte(lead)) return false;
        std::size_t extra = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
            return true;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, minimum = 0x80, code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, minimum = 0x800, code = lead & 0x0F;
        } else if (allowPair && lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, minimum = 0x10000, code = lead & 0x07;
        } else {
            return Fail("invalid character encoding");
        }
        // Covers all continuation bytes at once; the loop below reads without checking.
        if (!Need(extra)) return false;
        for (std::size_t i = 0; i < extra; ++i) {
            const std::uint8_t next = bytes[pos++];
            if ((next & 0xC0) != 0x80) return Fail("invalid character encoding");
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, codes past the Unicode range and surrogates encoded on their
        // own.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return Fail("invalid character encoding");
        }
        return true;
    }

    bool ReadPrimitive(std::uint8_t code, NrbfPrimitiveValue& value) {
        switch (static_cast<NrbfPrimitive>(code)) {
        case NrbfPrimitive::Boolean: {
            std::uint8_t b = 0;
            if (!ReadByte(b)) return false;
            // Any nonzero byte counts as true.
            value = b != 0;
            return true;
        }
        case NrbfPrimitive::Byte: return ReadAs<std::uint8_t>(value);
        case NrbfPrimitive::SByte: return ReadAs<std::int8_t>(value);
        case NrbfPrimitive::Char: {
            char32_t c = 0;
            // A single Char holds one UTF-16 unit, so four-byte sequences are refused here; three
            // bytes reach at most 0xFFFF, which the cast below keeps whole.
            if (!ReadUtf8(c, false)) return false;
            value = static_cast<char16_t>(c);
            return true;
        }
        case NrbfPrimitive::Decimal: {
            std::string text;
            if (!ReadString(text)) return false;
            // The text goes to the graph's side list and the value holds only its index there.
            graph.decimals.push_back(std::move(text));
            value = NrbfDecimal{static_cast<std::uint32_t>(graph.decimals.size() - 1)};
            return true;
        }
        case NrbfPrimitive::Double: {
            std::uint64_t raw = 0;
            if (!ReadLittle(raw)) return false;
            // Reinterprets the bits, so negative zero, infinities and NaN come through as stored.
            value = std::bit_cast<double>(raw);
            return true;
        }
        case NrbfPrimitive::Single: {
            std::uint32_t raw = 0;
            if (!ReadLittle(raw)) return false;
            value = std::bit_cast<float>(raw);
            return true;
        }
        case NrbfPrimitive::Int16: return ReadAs<std::int16_t>(value);
        case NrbfPrimitive::Int32: return ReadAs<std::int32_t>(value);
        case NrbfPrimitive::Int64: return ReadAs<std::int64_t>(value);
        case NrbfPrimitive::UInt16: return ReadAs<std::uint16_t>(value);
        case NrbfPrimitive::UInt32: return ReadAs<std::uint32_t>(value);
        case NrbfPrimitive::UInt64: return ReadAs<std::uint64_t>(value);
        case NrbfPrimitive::TimeSpan: {
            std::int64_t ticks = 0;
            if (!ReadLittle(ticks)) return false;
            value = NrbfTimeSpan{ticks};
            return true;
        }
        case NrbfPrimitive::DateTime: {
            std::uint64_t raw = 0;
            if (!ReadLittle(raw)) return false;
            value = NrbfDateTime{raw};
            return true;
        }
        }
        // Reached by codes outside the enumeration, since each listed case returns.
        return Fail(fmt::format("unknown primitive type {}", code));
    }

    template <class T>
    bool ReadAs(NrbfPrimitiveValue& value) {
        // T must be one of the variant's own alternatives, so the assignment selects exactly that
        // one and the primitive type is kept.
        T number{};
        if (!ReadLittle(number)) return false;
        value = number;
        return true;
    }

    bool ReadPrimitiveCode(std::uint8_t& code) {
        if (!ReadByte(code)) return false;
        // Checking here lets later code divide by MinimumSize, which is then at least 1.
        if (MinimumSize(code) == 0) return Fail(fmt::format("unknown primitive type {}", code));
        return true;
    }

    bool ReadLibraryId(std::string& name) {
        std::int32_t id = 0;
        if (!ReadLittle(id)) return false;
        const auto found = libraries.find(id);
        // A library must be declared earlier in the stream than the class that names it.
        if (found == libraries.end()) return Fail(fmt::format("unknown library {}", id));
        name = found->second;
        return true;
    }

    bool ReadBinaryType(NrbfMemberType& type) {
        std::uint8_t code = 0;
        if (!ReadByte(code)) return false;
        // The codes run from 0 to 7 without a gap, so one upper bound is enough.
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            return Fail(fmt::format("unknown member type {}", code));
        }
        type.binaryType = static_cast<NrbfBinaryType>(code);
        return true;
    }

    bool ReadAdditionalInfo(NrbfMemberType& type) {
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: {
            std::uint8_t code = 0;
            if (!ReadPrimitiveCode(code)) return false;
            type.primitive = static_cast<NrbfPrimitive>(code);
            return true;
        }
        case NrbfBinaryType::SystemClass: return ReadString(type.className);
        case NrbfBinaryType::Class: return ReadString(type.className) && ReadLibraryId(type.libraryName);
        // Strings, plain objects and their arrays are fully described by the type code and have no
        // further bytes.
        default: return true;
        }
    }

    bool ReadHeader() {
        std::uint8_t type = 0;
        if (!ReadByte(type)) return false;
        if (type != static_cast<std::uint8_t>(NrbfRecord::SerializedStreamHeader)) {
            return Fail("the stream does not start with a stream header");
        }
        std::int32_t headerId = 0, major = 0, minor = 0;
        // The header id is read only to move past it; the root id is kept until the references are
        // resolved.
        if (!ReadLittle(rootId) || !ReadLittle(headerId) || !ReadLittle(major) || !ReadLittle(minor)) return false;
        if (major != 1 || minor != 0) return Fail(fmt::format("unsupported format version {}.{}", major, minor));
        return true;
    }

    bool ReadRecords() {
        for (;;) {
            std::uint8_t type = 0;
            if (!ReadByte(type)) return false;
            switch (static_cast<NrbfRecord>(type)) {
            // The only successful way out: a stream that stops without an end record fails in
            // ReadByte, and bytes after the record are not looked at.
            case NrbfRecord::MessageEnd: return true;
            case NrbfRecord::BinaryLibrary:
                if (!ReadLibrary()) return false;
                break;
            case NrbfRecord::ClassWithId:
            case NrbfRecord::SystemClassWithMembers:
            case NrbfRecord::ClassWithMembers:
            case NrbfRecord::SystemClassWithMembersAndTypes:
            case NrbfRecord::ClassWithMembersAndTypes:
            case NrbfRecord::BinaryObjectString:
            case NrbfRecord::BinaryArray:
            case NrbfRecord::ArraySinglePrimitive:
            case NrbfRecord::ArraySingleObject:
            case NrbfRecord::ArraySingleString: {
                // The object is already in the graph and is found again by its id, so the returned
                // reference is not needed here.
                NrbfValue ignored;
                if (!ReadObjectRecord(type, 0, false, ignored)) return false;
                break;
            }
            default: return Fail(fmt::format("unexpected record type {} between objects", type));
            }
        }
    }

    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!ReadLittle(id) || !ReadString(name)) return false;
        // The emplace leaves an existing entry untouched and reports it, so one lookup both stores
        // the name and detects a duplicate.
        if (!libraries.emplace(id, std::move(name)).second) return Fail(fmt::format("library {} declared twice", id));
        return true;
    }

    // Links the stream's id to the object's index. A repeated id would make references ambiguous
    // and is refused.
    bool Register(std::int32_t id, std::uint32_t index) {
        if (!objectOfId.emplace(id, index).second) return Fail(fmt::format("object id {} used twice", id));
        return true;
    }

    std::uint32_t NewObject(NrbfObject object) {
        // May move all objects in memory, so callers keep the index and look the object up again
        // instead of holding a reference.
        graph.objects.push_back(std::move(object));
        return static_cast<std::uint32_t>(graph.objects.size() - 1);
    }

    // Reads the record of an object whose type byte was read; `inlined` marks a record that stood
    // in a member or element position.
    bool ReadObjectRecord(std::uint8_t type, int depth, bool inlined, NrbfValue& value) {
        // Each level of nesting uses several stack frames, so the limit keeps a deeply nested
        // stream from exhausting the stack.
        if (depth > NrbfReader::MAX_DEPTH) return Fail("records are nested too deeply");
        // One unit for the object itself; its members or elements are charged where their number
        // is read.
        if (!Charge(1)) return false;
        switch (static_cast<NrbfRecord>(type)) {
        case NrbfRecord::BinaryObjectString: {
            std::int32_t id = 0;
            std::string text;
            if (!ReadLittle(id) || !ReadString(text)) return false;
            const std::uint32_t index = NewObject(NrbfString{std::move(text)});
            value = NrbfObjectRef{index};
            return Register(id, index);
        }
        case NrbfRecord::ArraySinglePrimitive: return ReadSinglePrimitiveArray(value);
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString: return ReadSingleArray(type, depth, value);
        case NrbfRecord::BinaryArray: return ReadBinaryArray(depth, value);
        // Both callers pass only the object record types they list, so what remains here are the
        // class records.
        default: return ReadClass(type, depth, inlined, value);
        }
    }

    bool ReadClassInfo(NrbfClassInfo& info, std::int32_t& id) {
        std::int32_t count = 0;
        if (!ReadLittle(id) || !ReadString(info.name) || !ReadCount(count, "member count")) return false;
        // Each member name takes at least one byte.
        if (!Need(static_cast<std::size_t>(count)) || !Charge(static_cast<std::size_t>(count))) return false;
        // Resized only after both checks, so a count larger than the remaining input allocates
        // nothing.
        info.memberNames.resize(static_cast<std::size_t>(count));
        for (std::string& name : info.memberNames) {
            if (!ReadString(name)) return false;
        }
        return true;
    }

    bool ReadMemberTypes(NrbfClassInfo& info) {
        // Each member has at least its type code, one byte.
        if (!Need(info.memberNames.size())) return false;
        info.memberTypes.resize(info.memberNames.size());
        // The stream lists all type codes first and the extra information after them, hence two
        // passes. For an Int32 member followed by a string member the bytes are 0, 1 and then 8.
        for (NrbfMemberType& type : info.memberTypes) {
            if (!ReadBinaryType(type)) return false;
        }
        for (NrbfMemberType& type : info.memberTypes) {
            if (!ReadAdditionalInfo(type)) return false;
        }
        return true;
    }

    bool ReadClass(std::uint8_t type, int depth, bool inlined, NrbfValue& value) {
        std::int32_t id = 0;
        std::uint32_t classIndex = 0;
        const auto record = static_cast<NrbfRecord>(type);
        if (record == NrbfRecord::ClassWithId) {
            std::int32_t metadataId = 0;
            // This record holds just the new object's id and the id of an earlier object of the
            // same class; names and types come from that one.
            if (!ReadLittle(id) || !ReadLittle(metadataId)) return false;
            const auto found = classOfId.find(metadataId);
            if (found == classOfId.end()) return Fail(fmt::format("class of object {} is not known", metadataId));
            classIndex = found->second;
            // Charged again for each object: the record takes nine bytes, however many members its
            // class has. In the other branch ReadClassInfo has made this charge.
            if (!Charge(graph.classes[classIndex].memberNames.size())) return false;
        } else {
            NrbfClassInfo info;
            if (!ReadClassInfo(info, id)) return false;
            info.hasMemberTypes = record == NrbfRecord::ClassWithMembersAndTypes ||
                                  record == NrbfRecord::SystemClassWithMembersAndTypes;
            if (info.hasMemberTypes && !ReadMemberTypes(info)) return false;
            // The library id follows the member types in the record, so it can be read only now.
            // For a system class the name stays empty.
            if (record == NrbfRecord::ClassWithMembersAndTypes || record == NrbfRecord::ClassWithMembers) {
                if (!ReadLibraryId(info.libraryName)) return false;
            }
            classIndex = graph.AddClassInfo(std::move(info));
        }
        // Also entered for an object read through ClassWithId, so a later record may name either
        // object.
        classOfId.emplace(id, classIndex);
        const std::size_t count = graph.classes[classIndex].memberNames.size();
        // The object is added with null members before they are read, because ReadSlot needs its
        // index as the owner of any reference found. The value type flag simply records whether
        // the class record stood inline.
        const std::uint32_t index = NewObject(NrbfClass{classIndex, std::vector<NrbfValue>(count), inlined});
        if (!Register(id, index)) return false;
        value = NrbfObjectRef{index};
        for (std::size_t slot = 0; slot < count; ++slot) {
            // Fetched anew for each member, since a nested class can add to graph.classes and move
            // its entries.
            const NrbfClassInfo& info = graph.classes[classIndex];
            // Without declared types a null pointer is passed, and ReadSlot then expects a record
            // for each member, primitives included.
            const NrbfMemberType* memberType = info.hasMemberTypes ? &info.memberTypes[slot] : nullptr;
            NrbfValue member;
            std::size_t nulls = 0;
            if (!ReadSlot(memberType, depth, index, static_cast<std::uint32_t>(slot), member, nulls)) return false;
            // A member is a single place, so only a run of one can stand for it.
            if (nulls > 1) return Fail("a run of nulls stands for a class member");
            // Looked up by index after ReadSlot, which may have grown the object list.
            std::get<NrbfClass>(graph.objects[index]).members[slot] = std::move(member);
        }
        return true;
    }

    // Reads one member or element. A declared primitive is read as raw bytes; anything else is a
    // record. `nulls` is set to the length of a null run (1 for a single null).
    bool ReadSlot(const NrbfMemberType* type, int depth, std::uint32_t owner, std::uint32_t slot, NrbfValue& value,
                  std::size_t& nulls) {
        nulls = 0;
        // Must be decided before reading on: a declared primitive has no record byte in front, so
        // its first byte would be mistaken for a record type.
        if (type && type->binaryType == NrbfBinaryType::Primitive) {
            NrbfPrimitiveValue primitive;
            if (!ReadPrimitive(static_cast<std::uint8_t>(type->primitive), primitive)) return false;
            value = primitive;
            return true;
        }
        for (;;) {
            std::uint8_t record = 0;
            if (!ReadByte(record)) return false;
            switch (static_cast<NrbfRecord>(record)) {
            case NrbfRecord::BinaryLibrary:
                // A library may be declared just before the inline record that first uses it.
                if (!ReadLibrary()) return false;
                // Continues the outer loop, not the switch, to read the record that follows the
                // library.
                continue;
            case NrbfRecord::ObjectNull:
                nulls = 1;
                value = std::monostate{};
                return true;
            case NrbfRecord::ObjectNullMultiple256: {
                std::uint8_t count = 0;
                if (!ReadByte(count)) return false;
                nulls = count;
                value = std::monostate{};
                return true;
            }
            case NrbfRecord::ObjectNullMultiple: {
                std::int32_t count = 0;
                if (!ReadCount(count, "null count")) return false;
                nulls = static_cast<std::size_t>(count);
                value = std::monostate{};
                return true;
            }
            case NrbfRecord::MemberReference: {
                std::int32_t id = 0;
                if (!ReadLittle(id)) return false;
                // The target may come later in the stream, so the place stays null until
                // ResolveReferences fills it. `nulls` stays 0, and an array therefore counts this
                // as one element.
                fixups.push_back({owner, slot, id});
                value = std::monostate{};
                return true;
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                std::uint8_t code = 0;
                NrbfPrimitiveValue primitive;
                if (!ReadPrimitiveCode(code) || !ReadPrimitive(code, primitive)) return false;
                value = primitive;
                return true;
            }
            case NrbfRecord::ClassWithId:
            case NrbfRecord::SystemClassWithMembers:
            case NrbfRecord::ClassWithMembers:
            case NrbfRecord::SystemClassWithMembersAndTypes:
            case NrbfRecord::ClassWithMembersAndTypes:
            case NrbfRecord::BinaryObjectString:
            case NrbfRecord::BinaryArray:
            case NrbfRecord::ArraySinglePrimitive:
            case NrbfRecord::ArraySingleObject:
            // The only place where the depth grows; records between objects start again at 0.
            case NrbfRecord::ArraySingleString: return ReadObjectRecord(record, depth + 1, true, value);
            default: return Fail(fmt::format("unexpected record type {} for a value", record));
            }
        }
    }

    bool ReadArrayInfo(std::int32_t& id, std::int32_t& length) {
        return ReadLittle(id) && ReadCount(length, "array length");
    }

    std::uint32_t NewArray(NrbfArray array, NrbfValue& value) {
        const std::uint32_t index = NewObject(std::move(array));
        value = NrbfObjectRef{index};
        return index;
    }

    bool ReadSinglePrimitiveArray(NrbfValue& value) {
        std::int32_t id = 0, length = 0;
        std::uint8_t code = 0;
        if (!ReadArrayInfo(id, length) || !ReadPrimitiveCode(code)) return false;
        NrbfArray array;
        array.kind = NrbfArrayKind::SinglePrimitive;
        array.lengths = {length};
        array.elementType = NrbfMemberType::Primitive(static_cast<NrbfPrimitive>(code));
        if (!ReadPrimitiveElements(code, static_cast<std::size_t>(length), array.elements)) return false;
        // Can be registered after its elements, unlike arrays of records, because primitives
        // neither refer to objects nor add any.
        return Register(id, NewArray(std::move(array), value));
    }

    bool ReadPrimitiveElements(std::uint8_t code, std::size_t count, std::vector<NrbfValue>& elements) {
        // Dividing avoids an overflow of count times size: with 100 bytes left, at most 25 Int32
        // values are accepted. It also comes before the reserve.
        if (count > Remaining() / MinimumSize(code)) return Fail("the array is longer than the stream");
        if (!Charge(count)) return false;
        elements.reserve(count);
        if (static_cast<NrbfPrimitive>(code) == NrbfPrimitive::Char) return ReadCharElements(count, elements);
        for (std::size_t i = 0; i < count; ++i) {
            NrbfPrimitiveValue primitive;
            if (!ReadPrimitive(code, primitive)) return false;
            elements.emplace_back(primitive);
        }
        return true;
    }

    // Character arrays are UTF-8 text whose length counts UTF-16 units, so a four-byte sequence is
    // two elements.
    bool ReadCharElements(std::size_t count, std::vector<NrbfValue>& elements) {
        // Counts elements, not characters read, since one sequence can add two.
        while (elements.size() < count) {
            char32_t code = 0;
            if (!ReadUtf8(code, true)) return false;
            if (code < 0x10000) {
                elements.emplace_back(NrbfPrimitiveValue{static_cast<char16_t>(code)});
                continue;
            }
            // Keeps the array at exactly its declared length: a pair needs two free places.
            if (elements.size() + 2 > count) return Fail("a character pair crosses the end of its array");
            // Splits the code into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give D83D and lower bits 0x200 give DE00.
            code -= 0x10000;
            elements.emplace_back(NrbfPrimitiveValue{static_cast<char16_t>(0xD800 + (code >> 10))});
            elements.emplace_back(NrbfPrimitiveValue{static_cast<char16_t>(0xDC00 + (code & 0x3FF))});
        }
        return true;
    }

    bool ReadSingleArray(std::uint8_t type, int depth, NrbfValue& value) {
        std::int32_t id = 0, length = 0;
        if (!ReadArrayInfo(id, length)) return false;
        NrbfArray array;
        // These records state no element type of their own, so it follows from the record type.
        const bool strings = static_cast<NrbfRecord>(type) == NrbfRecord::ArraySingleString;
        array.kind = strings ? NrbfArrayKind::SingleString : NrbfArrayKind::SingleObject;
        array.lengths = {length};
        array.elementType = strings ? NrbfMemberType::String() : NrbfMemberType::Object();
        return ReadRecordElements(id, std::move(array), static_cast<std::size_t>(length), depth, value);
    }

    bool ReadBinaryArray(int depth, NrbfValue& value) {
        std::int32_t id = 0, rank = 0;
        std::uint8_t arrayType = 0;
        if (!ReadLittle(id) || !ReadByte(arrayType) || !ReadCount(rank, "array rank")) return false;
        if (arrayType > static_cast<std::uint8_t>(NrbfBinaryArrayType::RectangularOffset)) {
            return Fail(fmt::format("unknown array type {}", arrayType));
        }
        // The format's arrays have at most 32 dimensions.
        if (rank < 1 || rank > 32) return Fail(fmt::format("array rank {} out of range", rank));
        NrbfArray array;
        array.kind = NrbfArrayKind::Binary;
        array.arrayType = static_cast<NrbfBinaryArrayType>(arrayType);
        std::size_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length = 0;
            if (!ReadCount(length, "array length")) return false;
            array.lengths.push_back(length);
            // Elements of all dimensions go into one flat list: lengths 2, 3 and 4 make 24. The
            // test after each step keeps the product small before the next multiplication, and a
            // zero length makes the array empty whatever follows.
            total = length == 0 || total == 0 ? 0 : total * static_cast<std::size_t>(length);
            if (total > budget) return Fail("the stream declares more values than its size allows");
        }
        const bool offset = array.arrayType == NrbfBinaryArrayType::SingleOffset ||
                            array.arrayType == NrbfBinaryArrayType::JaggedOffset ||
                            array.arrayType == NrbfBinaryArrayType::RectangularOffset;
        // Only the offset array types carry lower bounds, one per dimension after all the lengths;
        // for the others the loop does not run.
        for (std::int32_t i = 0; offset && i < rank; ++i) {
            std::int32_t bound = 0;
            if (!ReadLittle(bound)) return false;
            array.lowerBounds.push_back(bound);
        }
        if (!ReadBinaryType(array.elementType) || !ReadAdditionalInfo(array.elementType)) return false;
        // Primitive elements are stored as raw values without record bytes, so they share the path
        // of the single primitive array.
        if (array.elementType.binaryType == NrbfBinaryType::Primitive) {
            if (!ReadPrimitiveElements(static_cast<std::uint8_t>(array.elementType.primitive), total, array.elements)) {
                return false;
            }
            return Register(id, NewArray(std::move(array), value));
        }
        return ReadRecordElements(id, std::move(array), total, depth, value);
    }

    bool ReadRecordElements(std::int32_t id, NrbfArray array, std::size_t count, int depth, NrbfValue& value) {
        if (!Charge(count)) return false;
        // Creates all elements as null, so a run of nulls needs no writing later.
        array.elements.resize(count);
        // A copy, because the array is moved away on the next line and its place in graph.objects
        // can shift while the elements are read.
        const NrbfMemberType elementType = array.elementType;
        const std::uint32_t index = NewArray(std::move(array), value);
        // The array is in the graph before its elements are read, so that references among them
        // can name it as their owner.
        if (!Register(id, index)) return false;
        std::size_t i = 0;
        while (i < count) {
            NrbfValue element;
            std::size_t nulls = 0;
            if (!ReadSlot(&elementType, depth, index, static_cast<std::uint32_t>(i), element, nulls)) return false;
            if (nulls > 0) {
                // With 10 elements and 4 done, a run of 6 ends the array and a run of 7 is
                // refused.
                if (nulls > count - i) return Fail("a run of nulls goes past the end of its array");
                i += nulls;
                continue;
            }
            // Found again by index, as reading the element may have moved the objects.
            std::get<NrbfArray>(graph.objects[index]).elements[i] = std::move(element);
            ++i;
        }
        return true;
    }

    bool ResolveReferences() {
        // By now the member and element vectors have their final sizes, so each recorded slot is
        // valid, and a target may lie before or after its owner or be the owner itself.
        for (const Fixup& fixup : fixups) {
            const auto found = objectOfId.find(fixup.id);
            if (found == objectOfId.end()) return Fail(fmt::format("reference to object {}, which the stream lacks", fixup.id));
            NrbfObject& owner = graph.objects[fixup.object];
            const NrbfValue target = NrbfObjectRef{found->second};
            if (auto* object = std::get_if<NrbfClass>(&owner)) {
                object->members[fixup.slot] = target;
            } else {
                // Only classes and arrays call ReadSlot, so an owner that is not a class is an
                // array and this get does not throw.
                std::get<NrbfArray>(owner).elements[fixup.slot] = target;
            }
        }
        // The root may be an object of any kind; only its presence is checked here.
        const auto root = objectOfId.find(rootId);
        if (root == objectOfId.end()) return Fail(fmt::format("the root object {} is missing", rootId));
        graph.root = NrbfObjectRef{root->second};
        return true;
    }
};

}  // namespace

// Each call gets a fresh parser, so nothing carries over from one stream to the next.
Result<NrbfGraph> NrbfReader::Read(std::span<const std::uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace engine::serial

/*
 * Turns an object graph into a binary object stream, starting from the root and working
 * breadth-first. A queue holds objects that have an id but no record yet; writing one may write
 * strings and value types in place and queue other objects behind a reference. Ids come from one
 * shared counter, so the order of lookups decides the numbers in the output. Library records must
 * go out before the record that names them, and a class's full description is written once, with
 * later instances pointing back to it. The first failure is kept as text and ends the run without
 * returning bytes.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/NrbfRecord.h"

#include <fmt/format.h>

#include <bit>
#include <deque>
#include <optional>
#include <unordered_map>

namespace engine::serial {

namespace {

// Holds the state of a single run: output, ids, queue and error all start fresh with the object
// and are not reset. It keeps a reference to the graph, which must outlive it and stay unchanged,
// because ids are indexed by position in the graph's lists.
class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph)
        : graph(graph), ids(graph.objects.size(), 0), classIds(graph.classes.size(), 0) {}

    Result<std::vector<std::uint8_t>> Run() {
        const auto* root = std::get_if<NrbfObjectRef>(&graph.root);
        // This also refuses an empty graph, since index 0 is already past the end of an empty
        // object list.
        if (!root || root->index >= graph.objects.size()) return Error{"Binary object stream: the root is not an object"};
        // The root is looked up before anything else, so it takes id 1, and a later reference back
        // to it finds that id and does not queue it again.
        const std::int32_t rootId = Assign(root->index).first;
        Record(NrbfRecord::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        queue.push_back(root->index);
        // Writing an object can append to the queue, so the loop ends when no newly reached object
        // is left. Cycles end too, as an object is queued only when it first gets its id.
        while (!queue.empty() && error.empty()) {
            const std::uint32_t index = queue.front();
            queue.pop_front();
            // The result can be ignored because a false return has also set the error, which the
            // loop condition tests. Depth restarts at 0, since a queued object is not nested in
            // the one that referred to it.
            WriteObject(index, ids[index], 0);
        }
        if (!error.empty()) return Error{error};
        Record(NrbfRecord::MessageEnd);
        return std::move(out);
    }

private:
    const NrbfGraph& graph;
    std::vector<std::uint8_t> out;
    std::vector<std::int32_t> ids;       // per object; 0 until assigned
    std::vector<std::int32_t> classIds;  // per class: id of the object that carried its metadata
    std::unordered_map<std::string, std::int32_t> libraryIds;
    // Objects whose id may already have been written in a reference but whose own record is still
    // to come.
    std::deque<std::uint32_t> queue;
    // Starts at 1 so that 0 stays free to mean "not assigned" in both id lists.
    std::int32_t counter = 1;
    std::optional<std::uint32_t> previous;
    std::int32_t previousId = 0;
    std::string error;

    // Keeps the first message, and returns false so that a caller can report and leave in one
    // statement.
    bool Fail(std::string message) {
        if (error.empty()) error = "Binary object stream: " + message;
        return false;
    }

    // Ids as the usual writer hands them out: every lookup of a reference object advances the
    // counter, also when the object already has an id, except a repeated lookup of the object
    // looked up last. A new object takes the counter's value before the step.
    std::pair<std::int32_t, bool> Assign(std::uint32_t index) {
        // An empty previous compares unequal to any index, so the first lookup takes the full
        // path.
        if (previous == index) return {previousId, false};
        const bool isNew = ids[index] == 0;
        if (isNew) ids[index] = counter;
        // Gaps in the numbering result from this step. If the root takes 1 and a string takes 2,
        // looking up the root again returns 1 but moves the counter from 3 to 4, so the next new
        // object gets 4.
        ++counter;
        previous = index;
        previousId = ids[index];
        return {ids[index], isNew};
    }

    // Value types written inline take the negated counter and never share.
    std::int32_t ValueTypeId() { return -(counter++); }

    // Returns the library's id and, on the first use of a name, also emits its record. It must
    // therefore not be called for a new name while another record is half written, or the library
    // record would land inside it.
    std::int32_t LibraryId(const std::string& name) {
        const auto found = libraryIds.find(name);
        if (found != libraryIds.end()) return found->second;
        const std::int32_t id = counter++;
        // Forgets the last lookup, so the next one advances the counter even if it is for the same
        // object.
        previous.reset();
        libraryIds.emplace(name, id);
        Record(NrbfRecord::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    void Record(NrbfRecord record) { out.push_back(static_cast<std::uint8_t>(record)); }
    void Byte(std::uint8_t value) { out.push_back(value); }

    // Writes an integer with its lowest byte first, whatever the host's byte order. The unsigned
    // copy makes the shifts well defined for negative values: an Int32 of -1 becomes four FF
    // bytes.
    template <class T>
    void Little(T value) {
        auto raw = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    }
    void Int32(std::int32_t value) { Little(value); }

    // The length prefix counts bytes, not characters, and goes out seven bits at a time, lowest
    // first, with the high bit set while more follow. A length of 300 gives AC 02. The loop body
    // runs at least once, so an empty text still gets its single zero byte.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            if (length) part |= 0x80;
            out.push_back(part);
        } while (length);
        out.insert(out.end(), text.begin(), text.end());
    }

    // Encodes one code point in one to four bytes; U+20AC, for example, becomes E2 82 AC.
    // Surrogates are not checked here, so callers must replace or combine them first.
    void Utf8(char32_t code) {
        if (code < 0x80) {
            Byte(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            Byte(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else {
            Byte(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }

    static bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

    // A lone surrogate cannot be encoded; it becomes U+FFFD, as the usual writer's encoder does.
    void Char(char16_t c) { Utf8(IsSurrogate(c) ? 0xFFFD : c); }

    // Writes the bare value with no type tag; the caller has either written the tag or checked the
    // value against a declared type.
    bool Primitive(const NrbfPrimitiveValue& value) {
        return std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    Byte(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, char16_t>) {
                    Char(v);
                } else if constexpr (std::is_same_v<T, NrbfDecimal>) {
                    // The value holds an index into the graph's decimal texts, and the text itself
                    // is what goes into the stream.
                    if (v.textIndex >= graph.decimals.size()) return Fail("a decimal has no text");
                    String(graph.decimals[v.textIndex]);
                } else if constexpr (std::is_same_v<T, float>) {
                    Little(std::bit_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    Little(std::bit_cast<std::uint64_t>(v));
                } else if constexpr (std::is_same_v<T, NrbfTimeSpan>) {
                    Little(v.ticks);
                } else if constexpr (std::is_same_v<T, NrbfDateTime>) {
                    Little(v.raw);
                } else {
                    // The remaining alternatives must be integers: a new non-integer kind would
                    // fail to compile in Little until it gets its own branch.
                    Little(v);
                }
                return true;
            },
            value);
    }

    // For places where the type was declared earlier and no tag precedes the value. A mismatch has
    // to fail, because a value of another width would shift everything after it. Null fails here
    // as well.
    bool TypedPrimitive(NrbfPrimitive type, const NrbfValue& value) {
        const auto* primitive = std::get_if<NrbfPrimitiveValue>(&value);
        if (!primitive || PrimitiveTypeOf(*primitive) != type) {
            return Fail(fmt::format("a value declared as primitive type {} is not one", static_cast<int>(type)));
        }
        return Primitive(*primitive);
    }

    void AdditionalInfo(const NrbfMemberType& type) {
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
        case NrbfBinaryType::SystemClass: String(type.className); break;
        case NrbfBinaryType::Class:
            String(type.className);
            // The id must already exist, since at() throws for an unknown name. DeclareLibraries
            // therefore has to run for this type before the enclosing record is started.
            Int32(libraryIds.at(type.libraryName));
            break;
        default: break;
        }
    }

    void DeclareLibraries(const NrbfMemberType& type) {
        if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.libraryName);
    }

    // Writes the full record for an object under an id the caller has already obtained. It is
    // reached from the queue and, for a string seen for the first time, from WriteSlot.
    bool WriteObject(std::uint32_t index, std::int32_t id, int depth) {
        const NrbfObject& object = graph.objects[index];
        if (const auto* string = std::get_if<NrbfString>(&object)) {
            Record(NrbfRecord::BinaryObjectString);
            Int32(id);
            String(string->text);
            return true;
        }
        if (const auto* array = std::get_if<NrbfArray>(&object)) return WriteArray(*array, id, depth);
        return WriteClass(std::get<NrbfClass>(object), id, depth);
    }

    bool WriteClass(const NrbfClass& object, std::int32_t id, int depth) {
        if (object.classInfo >= graph.classes.size()) return Fail("an object's class is missing");
        const NrbfClassInfo& info = graph.classes[object.classInfo];
        // The loop below uses one index for both members and member types, so these size checks
        // keep it in range.
        if (object.members.size() != info.memberNames.size() ||
            (info.hasMemberTypes && info.memberTypes.size() != info.memberNames.size())) {
            return Fail(fmt::format("an object of {} does not have the class's members", info.name));
        }
        std::int32_t& classId = classIds[object.classInfo];
        // The first instance of a class carries the names and types; later ones give their own id
        // and that instance's id. If the first was an inline value type, the id referred to is its
        // negative one.
        if (classId != 0) {
            Record(NrbfRecord::ClassWithId);
            Int32(id);
            Int32(classId);
        } else {
            WriteClassHeader(info, id);
            // Set before the members are written, because a value type nested among them may be of
            // the same class and must then use the short form.
            classId = id;
        }
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            // With no declared types each member is written as a self-describing record,
            // primitives included.
            const NrbfMemberType* type = info.hasMemberTypes ? &info.memberTypes[i] : nullptr;
            if (!WriteSlot(type, object.members[i], depth)) return false;
        }
        return true;
    }

    void WriteClassHeader(const NrbfClassInfo& info, std::int32_t id) {
        const bool system = info.libraryName.empty();
        // Fetched here, although it is written last, because a first use emits a record of its
        // own. The member types' libraries are declared before the class record for the same
        // reason.
        const std::int32_t libraryId = system ? 0 : LibraryId(info.libraryName);
        if (info.hasMemberTypes) {
            for (const NrbfMemberType& type : info.memberTypes) DeclareLibraries(type);
            Record(system ? NrbfRecord::SystemClassWithMembersAndTypes : NrbfRecord::ClassWithMembersAndTypes);
        } else {
            Record(system ? NrbfRecord::SystemClassWithMembers : NrbfRecord::ClassWithMembers);
        }
        Int32(id);
        String(info.name);
        Int32(static_cast<std::int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) String(name);
        if (info.hasMemberTypes) {
            for (const NrbfMemberType& type : info.memberTypes) Byte(static_cast<std::uint8_t>(type.binaryType));
            // A second pass is needed: all the type bytes come first, then the extra details for
            // those types that have any.
            for (const NrbfMemberType& type : info.memberTypes) AdditionalInfo(type);
        }
        if (!system) Int32(libraryId);
    }

    // Writes one member or array element. A declared primitive goes out bare; anything else starts
    // with a record byte, so a primitive in an untyped or object slot carries its type tag. A null
    // type means nothing was declared.
    bool WriteSlot(const NrbfMemberType* type, const NrbfValue& value, int depth) {
        if (type && type->binaryType == NrbfBinaryType::Primitive) return TypedPrimitive(type->primitive, value);
        if (std::holds_alternative<std::monostate>(value)) {
            Record(NrbfRecord::ObjectNull);
            return true;
        }
        if (const auto* primitive = std::get_if<NrbfPrimitiveValue>(&value)) {
            Record(NrbfRecord::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(PrimitiveTypeOf(*primitive)));
            return Primitive(*primitive);
        }
        const std::uint32_t index = std::get<NrbfObjectRef>(value).index;
        if (index >= graph.objects.size()) return Fail("a reference points past the objects");
        const NrbfObject& object = graph.objects[index];
        // Value types are written in place and get no entry in the id list, so one referred to
        // twice is written twice. The depth limit also stops a value type that contains itself,
        // which would otherwise recurse without end.
        if (const auto* inlined = std::get_if<NrbfClass>(&object); inlined && inlined->valueType) {
            if (depth >= NrbfWriter::MAX_DEPTH) return Fail("value types are nested too deeply");
            return WriteClass(*inlined, ValueTypeId(), depth + 1);
        }
        const auto [id, isNew] = Assign(index);
        // A new string is written where it is first met, and later uses become references. Other
        // new objects are queued, so their reference precedes their record.
        if (std::holds_alternative<NrbfString>(object) && isNew) return WriteObject(index, id, depth);
        if (isNew) queue.push_back(index);
        Record(NrbfRecord::MemberReference);
        Int32(id);
        return true;
    }

    bool WriteArray(const NrbfArray& array, std::int32_t id, int depth) {
        // The product of the dimensions must equal the element count: lengths 2 and 3 need 6
        // elements. With no dimensions the total is 0, not 1.
        std::size_t total = array.lengths.empty() ? 0 : 1;
        for (std::int32_t length : array.lengths) {
            if (length < 0) return Fail("an array has a negative length");
            total *= static_cast<std::size_t>(length);
        }
        if (total != array.elements.size()) return Fail("an array's lengths do not match its elements");
        switch (array.kind) {
        case NrbfArrayKind::SinglePrimitive:
            if (array.lengths.size() != 1 || array.elementType.binaryType != NrbfBinaryType::Primitive) {
                return Fail("a primitive array must have one dimension and a primitive type");
            }
            Record(NrbfRecord::ArraySinglePrimitive);
            Int32(id);
            Int32(array.lengths[0]);
            Byte(static_cast<std::uint8_t>(array.elementType.primitive));
            return WritePrimitiveElements(array);
        case NrbfArrayKind::SingleObject:
        case NrbfArrayKind::SingleString:
            if (array.lengths.size() != 1) return Fail("a single array must have one dimension");
            Record(array.kind == NrbfArrayKind::SingleObject ? NrbfRecord::ArraySingleObject
                                                             : NrbfRecord::ArraySingleString);
            Int32(id);
            Int32(array.lengths[0]);
            return WriteRecordElements(array, depth);
        case NrbfArrayKind::Binary: break;
        }
        DeclareLibraries(array.elementType);
        Record(NrbfRecord::BinaryArray);
        Int32(id);
        Byte(static_cast<std::uint8_t>(array.arrayType));
        Int32(static_cast<std::int32_t>(array.lengths.size()));
        for (std::int32_t length : array.lengths) Int32(length);
        for (std::int32_t bound : array.lowerBounds) Int32(bound);
        Byte(static_cast<std::uint8_t>(array.elementType.binaryType));
        AdditionalInfo(array.elementType);
        if (array.elementType.binaryType == NrbfBinaryType::Primitive) return WritePrimitiveElements(array);
        return WriteRecordElements(array, depth);
    }

    // Elements follow each other without tags, as the array's header has already named their type.
    bool WritePrimitiveElements(const NrbfArray& array) {
        const NrbfPrimitive type = array.elementType.primitive;
        if (type != NrbfPrimitive::Char) {
            for (const NrbfValue& element : array.elements) {
                if (!TypedPrimitive(type, element)) return false;
            }
            return true;
        }
        // Character arrays are written as one UTF-8 text, so a surrogate pair is one sequence.
        for (std::size_t i = 0; i < array.elements.size(); ++i) {
            const auto c = NrbfGraph::PrimitiveAt<char16_t>(array.elements[i]);
            if (!c) return Fail("a character array holds a value that is not a character");
            // A high surrogate joins the next element only if that is a low one; otherwise it
            // falls through to Char and becomes U+FFFD. D83D with DE00 gives 10000 + F400 + 200 =
            // 1F600 in hex. The extra step of the index then skips the low half.
            if (*c >= 0xD800 && *c <= 0xDBFF && i + 1 < array.elements.size()) {
                const auto low = NrbfGraph::PrimitiveAt<char16_t>(array.elements[i + 1]);
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    Utf8(0x10000 + ((static_cast<char32_t>(*c) - 0xD800) << 10) + (*low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            Char(*c);
        }
        return true;
    }

    // Combines neighbouring nulls into one record: three nulls and an object give a single null
    // record with count 3, then the object's slot. Class members go straight to WriteSlot and are
    // not combined this way.
    bool WriteRecordElements(const NrbfArray& array, int depth) {
        std::size_t i = 0;
        while (i < array.elements.size()) {
            std::size_t nulls = 0;
            while (i + nulls < array.elements.size() && std::holds_alternative<std::monostate>(array.elements[i + nulls])) {
                ++nulls;
            }
            if (nulls > 0) {
                WriteNulls(nulls);
                i += nulls;
                continue;
            }
            if (!WriteSlot(&array.elementType, array.elements[i], depth)) return false;
            ++i;
        }
        return true;
    }

    // Picks the shortest form: one byte for a single null, two for runs of 2 to 255, five from 256
    // up, where the count no longer fits a byte. The caller passes at least 1.
    void WriteNulls(std::size_t count) {
        if (count == 1) {
            Record(NrbfRecord::ObjectNull);
        } else if (count < 256) {
            Record(NrbfRecord::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Record(NrbfRecord::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(count));
        }
    }
};

}  // namespace

Result<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfGraph& graph) { return Emitter(graph).Run(); }

}  // namespace engine::serial

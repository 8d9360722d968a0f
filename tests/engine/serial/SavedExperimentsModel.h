// Test-side records shaped like the game's saved search experiments, their mapping onto the binary
// object stream's graph and back (the way the game maps its own records), and a printer that gives
// the lines of the fixtures' expected.txt files.
#pragma once

#include "engine/serial/JsonText.h"
#include "engine/serial/NrbfGraph.h"
#include "engine/serial/Result.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace savedtest {

using engine::serial::NrbfClassInfo;
using engine::serial::NrbfGraph;
using engine::serial::NrbfMemberType;
using engine::serial::NrbfPrimitive;
using engine::serial::NrbfValue;

// The numeric values go into the graph through a cast to int, so the order of the names is part of
// the format.
enum class PatternType { Alphanumeric, Shapes };
// The order also has to match the name table in PrintTarget, where Hexagon is 3.
enum class Shapes { Triangle, Square, Pentagon, Hexagon };

inline const std::string LIBRARY = "Types, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Shared members are shared_ptr so that an object used twice is written once.
struct ShapeTarget {
    // Each new target gets its own four zeros, so the pointer is not null by default; the reader
    // clears it before reading.
    std::shared_ptr<std::vector<float>> myCol = std::make_shared<std::vector<float>>(4, 0.0f);
    Shapes myShape = Shapes::Triangle;
    bool shapeSet = false;
    bool colorSet = false;
};

struct ShapePatternExperiment {
    std::string name;
    // May be null, and may point to the same object as distractor.
    std::shared_ptr<ShapeTarget> curTarget;
    std::shared_ptr<ShapeTarget> distractor;
    int numTrials = 0;
    PatternType patternType = PatternType::Shapes;
};

struct AlphaPatternExperiment {
    std::string name;
    // One UTF-16 unit, so a character outside the basic plane does not fit.
    char16_t target = 0;
    std::shared_ptr<std::u16string> distractors;
    int numTrials = 0;
    PatternType patternType = PatternType::Alphanumeric;
};

template <class T>
struct SavedList {
    // An entry may be null; it keeps its place in the list through writing, reading and printing.
    std::vector<std::shared_ptr<T>> items;
    // Kept apart from the number of items, since the two differ in saved lists.
    int capacity = 0;
    int version = 0;
};

struct SavedExperiments {
    SavedList<ShapePatternExperiment> shapeTests;
    SavedList<AlphaPatternExperiment> alphaTests;
};

// Records to graph.
class SavedExperimentsWriter {
public:
    // Registers the four classes first, because Shape, Alpha and Target need their indexes, then
    // adds the items, the two lists over them and last the root. The graph is moved out at the
    // end, so a writer serves for one call.
    NrbfGraph Build(const SavedExperiments& saved) {
        const auto root = graph.AddClassInfo({"SavedExperiments",
                                              LIBRARY,
                                              {"shapeTests", "alphaTests"},
                                              {NrbfGraph::ListMemberType("ShapePatternExperiment", LIBRARY),
                                               NrbfGraph::ListMemberType("AlphaPatternExperiment", LIBRARY)}});
        // The order of names and types here is the order in which Shape gives its values; change
        // one and the other has to follow. The pattern type is declared as a class because an enum
        // is stored as an object of its own type, not as a bare number.
        shapeInfo = graph.AddClassInfo({"ShapePatternExperiment",
                                        LIBRARY,
                                        {"name", "curTarget", "distractor", "numTrials", "patternType"},
                                        {NrbfMemberType::String(), NrbfMemberType::Class("ShapeTarget", LIBRARY),
                                         NrbfMemberType::Class("ShapeTarget", LIBRARY),
                                         NrbfMemberType::Primitive(NrbfPrimitive::Int32),
                                         NrbfMemberType::Class("PatternType", LIBRARY)}});
        // Matches the order of values in Alpha. The distractors are a character array, not a
        // string, so they are added with AddCharArray.
        alphaInfo = graph.AddClassInfo({"AlphaPatternExperiment",
                                        LIBRARY,
                                        {"name", "target", "distractors", "numTrials", "patternType"},
                                        {NrbfMemberType::String(), NrbfMemberType::Primitive(NrbfPrimitive::Char),
                                         NrbfMemberType::PrimitiveArray(NrbfPrimitive::Char),
                                         NrbfMemberType::Primitive(NrbfPrimitive::Int32),
                                         NrbfMemberType::Class("PatternType", LIBRARY)}});
        // Matches the order of values in Target. The odd second name is the one the C# compiler
        // gives to the field behind an automatic property called myShape.
        targetInfo = graph.AddClassInfo({"ShapeTarget",
                                         LIBRARY,
                                         {"myCol", "<myShape>k__BackingField", "shapeSet", "colorSet"},
                                         {NrbfMemberType::PrimitiveArray(NrbfPrimitive::Single),
                                          NrbfMemberType::Class("Shapes", LIBRARY),
                                          NrbfMemberType::Primitive(NrbfPrimitive::Boolean),
                                          NrbfMemberType::Primitive(NrbfPrimitive::Boolean)}});
        // A null item becomes a null value, so positions and count stay as they were.
        std::vector<NrbfValue> shapes;
        for (const auto& item : saved.shapeTests.items) shapes.push_back(Shape(item.get()));
        std::vector<NrbfValue> alphas;
        for (const auto& item : saved.alphaTests.items) alphas.push_back(Alpha(item.get()));
        const NrbfValue shapeList = graph.AddList("ShapePatternExperiment", LIBRARY, std::move(shapes),
                                                  saved.shapeTests.capacity, saved.shapeTests.version);
        const NrbfValue alphaList = graph.AddList("AlphaPatternExperiment", LIBRARY, std::move(alphas),
                                                  saved.alphaTests.capacity, saved.alphaTests.version);
        graph.root = graph.AddClass(root, {shapeList, alphaList});
        // A member is not moved implicitly on return, so without std::move the whole graph would
        // be copied.
        return std::move(graph);
    }

private:
    NrbfGraph graph;
    std::uint32_t shapeInfo = 0, alphaInfo = 0, targetInfo = 0;
    // Keyed by address, so one map serves every record type. The addresses stay valid because the
    // caller's records own the objects for the whole of Build.
    std::unordered_map<const void*, NrbfValue> shared;

    // Returns the value made earlier for this address, or runs make and stores its result. Two
    // equal objects at different addresses are still written separately.
    template <class T, class Make>
    NrbfValue Once(const T* object, Make make) {
        if (!object) return {};
        const auto found = shared.find(object);
        if (found != shared.end()) return found->second;
        // Runs before anything is stored, and may call Once again and grow the map, so the earlier
        // iterator is not used after it. The records cannot contain themselves, so the recursion
        // ends.
        const NrbfValue value = make();
        shared.emplace(object, value);
        return value;
    }

    NrbfValue Target(const ShapeTarget* target) {
        return Once(target, [&] {
            // The colour list can be shared on its own, even between different targets. The key is
            // the address of the vector, not of its floats.
            const NrbfValue colour = Once(target->myCol.get(), [&] { return graph.AddSingleArray(*target->myCol); });
            // The enum does not pass through Once, so each target adds its own.
            return graph.AddClass(targetInfo, {colour, graph.AddEnum("Shapes", LIBRARY, static_cast<int>(target->myShape)),
                                               NrbfGraph::Primitive(target->shapeSet),
                                               NrbfGraph::Primitive(target->colorSet)});
        });
    }

    NrbfValue Shape(const ShapePatternExperiment* item) {
        return Once(item, [&] {
            // A braced list is evaluated from left to right. If both pointers name one target, the
            // first call adds it and the second finds it. Names are held by value, so equal names
            // are added once for each item.
            return graph.AddClass(shapeInfo, {graph.AddString(item->name), Target(item->curTarget.get()),
                                              Target(item->distractor.get()), NrbfGraph::Primitive(std::int32_t{item->numTrials}),
                                              graph.AddEnum("PatternType", LIBRARY, static_cast<int>(item->patternType))});
        });
    }

    NrbfValue Alpha(const AlphaPatternExperiment* item) {
        return Once(item, [&] {
            // Two experiments with the same pointer get the same array here, as the two letter
            // tests in NrbfWriterTest.cpp do.
            const NrbfValue distractors =
                Once(item->distractors.get(), [&] { return graph.AddCharArray(*item->distractors); });
            return graph.AddClass(alphaInfo, {graph.AddString(item->name), NrbfGraph::Primitive(item->target), distractors,
                                              NrbfGraph::Primitive(std::int32_t{item->numTrials}),
                                              graph.AddEnum("PatternType", LIBRARY, static_cast<int>(item->patternType))});
        });
    }
};

// Graph to records, taking members by their order and kind only.
class SavedExperimentsReader {
public:
    // Only a reference is kept, so the graph must outlive the reader.
    explicit SavedExperimentsReader(const NrbfGraph& graph) : graph(graph) {}

    // Any part of an unexpected shape ends the whole read with an error; the records filled up to
    // then are dropped with the local variable.
    engine::serial::Result<SavedExperiments> Read() {
        const auto* root = graph.ClassAt(graph.root);
        if (!root || root->members.size() != 2) return engine::serial::Error{"root is not a pair of lists"};
        SavedExperiments saved;
        // The second list is read only if the first was good. Both use the same map, so sharing is
        // kept across the whole graph.
        if (!List(root->members[0], saved.shapeTests, &SavedExperimentsReader::Shape) ||
            !List(root->members[1], saved.alphaTests, &SavedExperimentsReader::Alpha)) {
            return engine::serial::Error{"a list does not have the saved experiments' shape"};
        }
        return saved;
    }

private:
    const NrbfGraph& graph;
    // Keyed by the index of the object in the graph. A shared_ptr<void> still destroys the object
    // as its real type, so one map can hold records of different types.
    std::unordered_map<std::uint32_t, std::shared_ptr<void>> shared;

    // Turns a reference into a record, and the same index into the same pointer. A null counts as
    // success and leaves out untouched, so the caller decides what null means by what it put
    // there. A primitive is a failure.
    template <class T, class Make>
    bool Once(const NrbfValue& value, std::shared_ptr<T>& out, Make make) {
        if (NrbfGraph::IsNull(value)) return true;
        const auto* ref = std::get_if<engine::serial::NrbfObjectRef>(&value);
        if (!ref) return false;
        const auto found = shared.find(ref->index);
        if (found != shared.end()) {
            out = std::static_pointer_cast<T>(found->second);
            return true;
        }
        auto object = std::make_shared<T>();
        // An object that could not be read is not stored, and out keeps its old value.
        if (!make(*object)) return false;
        shared.emplace(ref->index, object);
        out = std::move(object);
        return true;
    }

    // The member function for one item comes in as a pointer, so one loop serves both lists. It
    // runs only for objects not yet seen.
    template <class T>
    bool List(const NrbfValue& value, SavedList<T>& list, bool (SavedExperimentsReader::*item)(const NrbfValue&, T&)) {
        const auto view = graph.ListAt(value);
        if (!view) return false;
        list.capacity = view->Capacity();
        list.version = view->version;
        // Goes up to the size of the list, not the length of its array: with a capacity of 4 and a
        // size of 2, slots 0 and 1 are read and the unused ones are left out.
        for (std::int32_t i = 0; i < view->size; ++i) {
            std::shared_ptr<T> element;
            if (!Once(view->items->elements[static_cast<std::size_t>(i)], element,
                      [&](T& record) { return (this->*item)(view->items->elements[static_cast<std::size_t>(i)], record); })) {
                return false;
            }
            // A null entry is added as a null pointer, which the printer shows as "S|null" or
            // "A|null".
            list.items.push_back(element);
        }
        return true;
    }

    bool Name(const NrbfValue& value, std::string& name) {
        // Leaves the name empty, so a null name and an empty one look the same afterwards.
        if (NrbfGraph::IsNull(value)) return true;
        const std::string* text = graph.StringAt(value);
        if (!text) return false;
        name = *text;
        return true;
    }

    bool Target(const NrbfValue& value, ShapeTarget& target) {
        const auto* object = graph.ClassAt(value);
        // Members are taken by position below, so the count has to be exactly right first.
        if (!object || object->members.size() != 4) return false;
        const auto& m = object->members;
        const auto shape = graph.Int32OrEnumAt(m[1]);
        const auto shapeSet = NrbfGraph::PrimitiveAt<bool>(m[2]);
        const auto colorSet = NrbfGraph::PrimitiveAt<bool>(m[3]);
        // Everything is checked before the first field is set. The enum number itself is not
        // limited to the known names; PrintTarget writes an unknown one as a number.
        if (!shape || !shapeSet || !colorSet) return false;
        target.myShape = static_cast<Shapes>(*shape);
        target.shapeSet = *shapeSet;
        target.colorSet = *colorSet;
        // Drops the four default zeros. Once does not touch the pointer on null, so without this a
        // null colour list would read as black instead of as missing.
        target.myCol.reset();
        return Once(m[0], target.myCol, [&](std::vector<float>& colour) {
            auto floats = graph.SinglesAt(m[0]);
            if (floats) colour = std::move(*floats);
            // False if the object is not an array of singles, which makes the whole target fail.
            return floats.has_value();
        });
    }

    bool Shape(const NrbfValue& value, ShapePatternExperiment& item) {
        const auto* object = graph.ClassAt(value);
        if (!object || object->members.size() != 5) return false;
        const auto& m = object->members;
        const auto trials = NrbfGraph::PrimitiveAt<std::int32_t>(m[3]);
        const auto pattern = graph.Int32OrEnumAt(m[4]);
        // Name stands last because it writes into the item, while the other two tests only look.
        if (!trials || !pattern || !Name(m[0], item.name)) return false;
        item.numTrials = *trials;
        item.patternType = static_cast<PatternType>(*pattern);
        // The same reference in both members gives the same pointer in both fields, which the
        // tests compare by address. The distractor is not read if the target fails.
        return Once(m[1], item.curTarget, [&](ShapeTarget& t) { return Target(m[1], t); }) &&
               Once(m[2], item.distractor, [&](ShapeTarget& t) { return Target(m[2], t); });
    }

    bool Alpha(const NrbfValue& value, AlphaPatternExperiment& item) {
        const auto* object = graph.ClassAt(value);
        if (!object || object->members.size() != 5) return false;
        const auto& m = object->members;
        // Has to be a Char; a number in this place is refused, not converted.
        const auto target = NrbfGraph::PrimitiveAt<char16_t>(m[1]);
        const auto trials = NrbfGraph::PrimitiveAt<std::int32_t>(m[3]);
        const auto pattern = graph.Int32OrEnumAt(m[4]);
        if (!target || !trials || !pattern || !Name(m[0], item.name)) return false;
        item.target = *target;
        item.numTrials = *trials;
        item.patternType = static_cast<PatternType>(*pattern);
        // A null leaves the pointer null, as it starts out that way, so no reset is needed here.
        return Once(m[2], item.distractors, [&](std::u16string& chars) {
            auto read = graph.CharsAt(m[2]);
            if (read) chars = std::move(*read);
            return read.has_value();
        });
    }
};

inline std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
        // increment skips the second half, and the test of i + 1 keeps it inside the text.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // For example é, 0xE9: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // 0x1F600 becomes F0 9F 98 80: three bits in the first byte and six in each of the
            // others.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline std::string PrintTarget(const ShapeTarget* target) {
    if (!target) return "null";
    static const char* SHAPES[] = {"Triangle", "Square", "Pentagon", "Hexagon"};
    std::string out = "[";
    // A missing list prints as "[]", just like an empty one.
    if (target->myCol) {
        for (std::size_t i = 0; i < target->myCol->size(); ++i) {
            if (i) out += ",";
            // Gives the shortest digits that stand for the float, so 0.96f prints as 0.96 and 1.0f
            // as 1.
            engine::serial::JsonText::AppendShortest(out, (*target->myCol)[i]);
        }
    }
    out += "] ";
    // A negative value becomes a very large one in the unsigned type, so the single comparison
    // with 4 guards both ends of the table.
    const auto shape = static_cast<std::size_t>(target->myShape);
    out += shape < 4 ? SHAPES[shape] : std::to_string(shape);
    out += target->shapeSet ? " True" : " False";
    out += target->colorSet ? " True" : " False";
    return out;
}

inline std::string PrintPattern(PatternType type) {
    // A value outside the enum prints as its number, so a wrong one is visible in the comparison.
    return type == PatternType::Alphanumeric ? "Alphanumeric" : type == PatternType::Shapes ? "Shapes" : std::to_string(static_cast<int>(type));
}

// The lines of a fixture's expected.txt.
inline std::string Print(const SavedExperiments& saved) {
    // Writes the number of items and the capacity but not the version, so a difference there has
    // to be checked apart from the text.
    std::string out = "shapes " + std::to_string(saved.shapeTests.items.size()) + " capacity " +
                      std::to_string(saved.shapeTests.capacity) + "\n";
    for (const auto& item : saved.shapeTests.items) {
        if (!item) {
            out += "S|null\n";
            continue;
        }
        // The name goes in as it is, without escaping, so quotes inside it stay plain.
        out += "S|" + item->name + "|" + PrintTarget(item->curTarget.get()) + "|" + PrintTarget(item->distractor.get()) +
               "|" + std::to_string(item->numTrials) + "|" + PrintPattern(item->patternType) + "\n";
    }
    out += "alphas " + std::to_string(saved.alphaTests.items.size()) + " capacity " +
           std::to_string(saved.alphaTests.capacity) + "\n";
    for (const auto& item : saved.alphaTests.items) {
        if (!item) {
            out += "A|null\n";
            continue;
        }
        // The single unit is wrapped in a string of length one to pass through Utf8. A null
        // distractor list prints as "null", an empty one as nothing between the bars.
        out += "A|" + item->name + "|" + Utf8(std::u16string(1, item->target)) + "|" +
               (item->distractors ? Utf8(*item->distractors) : "null") + "|" + std::to_string(item->numTrials) + "|" +
               PrintPattern(item->patternType) + "\n";
    }
    return out;
}

}  // namespace savedtest

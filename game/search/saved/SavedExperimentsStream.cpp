/*
 * Translates the saved designs to and from a graph of NRBF records, which the engine's writer and
 * reader turn into bytes. Builder goes from designs to graph and Mapper from graph to designs.
 * Mapper finds members by position and checks their number and kind, not their names, so the
 * member order that Builder declares and the indexes that Mapper uses have to change together.
 * Failures come back as a Result whose message leads to the list and item concerned.
 */
#include "game/search/saved/SavedExperimentsStream.h"

#include "engine/serial/NrbfGraph.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <fmt/format.h>

#include <string>

namespace game {

using engine::serial::Error;
using engine::serial::NrbfGraph;
using engine::serial::NrbfMemberType;
using engine::serial::NrbfPrimitive;
using engine::serial::NrbfValue;
using engine::serial::Result;

namespace {

// The names the stream carries for our records. Readers do not rely on them; they are the ones
// the other implementation of the format writes, so that both write the same layout.
const std::string LIBRARY = "Types, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Each of these names is used both where a record type is defined and where a member or list
// refers to it, so sharing the constant keeps the two equal.
const std::string SHAPE_EXPERIMENT = "ShapePatternExperiment";
const std::string ALPHA_EXPERIMENT = "AlphaPatternExperiment";
const std::string SHAPE_TARGET = "ShapeTarget";

// Builds the graph from the bottom up: record layouts first, then the designs, the two lists, and
// last the root that holds them.
class Builder {
public:
    // Call it once per Builder, since the finished graph is moved out at the end.
    NrbfGraph Build(const SavedExperiments& saved) {
        // In each layout the names and the types are parallel lists, and the values passed to
        // AddClass later follow the same order.
        const auto root = graph.AddClassInfo({"SavedExperiments",
                                              LIBRARY,
                                              {"shapeTests", "alphaTests"},
                                              {NrbfGraph::ListMemberType(SHAPE_EXPERIMENT, LIBRARY),
                                               NrbfGraph::ListMemberType(ALPHA_EXPERIMENT, LIBRARY)}});
        // Mapper::Shape reads these five members by index: 0 for the name, 1 and 2 for the two
        // targets, 3 for the trials and 4 for the pattern type.
        shapeInfo = graph.AddClassInfo({SHAPE_EXPERIMENT,
                                        LIBRARY,
                                        {"name", "curTarget", "distractor", "numTrials", "patternType"},
                                        {NrbfMemberType::String(), NrbfMemberType::Class(SHAPE_TARGET, LIBRARY),
                                         NrbfMemberType::Class(SHAPE_TARGET, LIBRARY),
                                         NrbfMemberType::Primitive(NrbfPrimitive::Int32),
                                         NrbfMemberType::Class("PatternType", LIBRARY)}});
        // Shares positions 0, 3 and 4 with the shape layout, but holds a character at 1 and a
        // character array at 2, which Mapper::Alpha relies on.
        alphaInfo = graph.AddClassInfo({ALPHA_EXPERIMENT,
                                        LIBRARY,
                                        {"name", "target", "distractors", "numTrials", "patternType"},
                                        {NrbfMemberType::String(), NrbfMemberType::Primitive(NrbfPrimitive::Char),
                                         NrbfMemberType::PrimitiveArray(NrbfPrimitive::Char),
                                         NrbfMemberType::Primitive(NrbfPrimitive::Int32),
                                         NrbfMemberType::Class("PatternType", LIBRARY)}});
        // The colour array is member 0, though Mapper::Target reads it last; the shape and the two
        // flags follow at 1, 2 and 3.
        targetInfo = graph.AddClassInfo({SHAPE_TARGET,
                                         LIBRARY,
                                         {"myCol", "<myShape>k__BackingField", "shapeSet", "colorSet"},
                                         {NrbfMemberType::PrimitiveArray(NrbfPrimitive::Single),
                                          NrbfMemberType::Class("Shapes", LIBRARY),
                                          NrbfMemberType::Primitive(NrbfPrimitive::Boolean),
                                          NrbfMemberType::Primitive(NrbfPrimitive::Boolean)}});
        // The layouts above have to be registered by now, because Shape, Target and Alpha use the
        // stored indexes.
        std::vector<NrbfValue> shapes;
        for (const auto& item : saved.shapeTests) shapes.push_back(Shape(item));
        std::vector<NrbfValue> alphas;
        for (const auto& item : saved.alphaTests) alphas.push_back(Alpha(item));
        // Capacity and version are passed along with the items, so they survive a load and a save
        // and are not worked out again from the item count.
        const NrbfValue shapeList = graph.AddList(SHAPE_EXPERIMENT, LIBRARY, std::move(shapes),
                                                  saved.shapeTests.capacity, saved.shapeTests.version);
        const NrbfValue alphaList = graph.AddList(ALPHA_EXPERIMENT, LIBRARY, std::move(alphas),
                                                  saved.alphaTests.capacity, saved.alphaTests.version);
        graph.root = graph.AddClass(root, {shapeList, alphaList});
        // `graph` is a member, so a plain return would copy it; the move hands over its contents.
        return std::move(graph);
    }

private:
    NrbfGraph graph;
    // Handles of the registered layouts. The zeros are only placeholders until Build assigns them.
    std::uint32_t shapeInfo = 0;
    std::uint32_t alphaInfo = 0;
    std::uint32_t targetInfo = 0;

    NrbfValue Target(const ShapeTarget& target) {
        // Values in a braced list are evaluated from left to right, so the colour array enters the
        // graph before the shape. The same rule gives Shape and Alpha below a fixed order of
        // records.
        return graph.AddClass(targetInfo,
                              {graph.AddSingleArray(target.myCol),
                               graph.AddEnum("Shapes", LIBRARY, static_cast<std::int32_t>(target.MyShape())),
                               NrbfGraph::Primitive(target.shapeSet), NrbfGraph::Primitive(target.colorSet)});
    }

    // Target runs once for curTarget and once for distractor, so equal targets still get a record
    // each.
    NrbfValue Shape(const ShapePatternExperiment& item) {
        return graph.AddClass(shapeInfo, {graph.AddString(item.name), Target(item.curTarget), Target(item.distractor),
                                          NrbfGraph::Primitive(std::int32_t{item.numTrials}),
                                          graph.AddEnum("PatternType", LIBRARY,
                                                        static_cast<std::int32_t>(item.patternType))});
    }

    NrbfValue Alpha(const AlphaPatternExperiment& item) {
        return graph.AddClass(alphaInfo, {graph.AddString(item.name), NrbfGraph::Primitive(item.target),
                                          graph.AddCharArray(item.distractors),
                                          NrbfGraph::Primitive(std::int32_t{item.numTrials}),
                                          graph.AddEnum("PatternType", LIBRARY,
                                                        static_cast<std::int32_t>(item.patternType))});
    }
};

// Maps the graph onto our records. Shared objects are copied into each record that uses them;
// null designs are left out, and a null name, target or character array reads as empty.
class Mapper {
public:
    // Keeps a reference and no copy, so the graph has to outlive the Mapper.
    explicit Mapper(const NrbfGraph& graph) : graph(graph) {}

    // Converts the shape list first and stops at the first error; a set that is only partly
    // converted is never returned.
    Result<SavedExperiments> Map() {
        const auto* root = graph.ClassAt(graph.root);
        if (!root || root->members.size() != 2) return Error{"the stream's root is not a pair of lists"};
        SavedExperiments saved;
        if (!List(root->members[0], saved.shapeTests, &Mapper::Shape)) return Error{"shapeTests: " + problem};
        if (!List(root->members[1], saved.alphaTests, &Mapper::Alpha)) return Error{"alphaTests: " + problem};
        return saved;
    }

private:
    const NrbfGraph& graph;
    // The reason for the latest failure. Inner methods set it and outer ones put their location in
    // front, giving for example "shapeTests: item 2: name is not a string".
    std::string problem;

    // Always returns false, so a method can record the reason and fail in a single return
    // statement.
    bool Fail(std::string text) {
        problem = std::move(text);
        return false;
    }

    // One loop serves both lists; `item` is the member function that converts a single element,
    // either Shape or Alpha.
    template <class T>
    bool List(const NrbfValue& value, GrowableList<T>& list, bool (Mapper::*item)(const NrbfValue&, T&)) {
        // A null list counts as an empty one and keeps the default capacity and version of 0.
        if (NrbfGraph::IsNull(value)) return true;
        const auto view = graph.ListAt(value);
        if (!view) return Fail("not a list");
        list.capacity = view->Capacity();
        list.version = view->version;
        // Runs to the list's recorded size, not to the length of the array behind it, which may
        // have spare slots.
        for (std::int32_t i = 0; i < view->size; ++i) {
            const NrbfValue& element = view->items->elements[static_cast<std::size_t>(i)];
            // Skipped elements still advance i, so an error names the position in the stream. With
            // a null at 0, the design at 1 becomes items[0] but is reported as item 1.
            if (NrbfGraph::IsNull(element)) continue;
            T record;
            // The new message is formatted from the old `problem` before Fail overwrites it, which
            // is how the inner reason is kept.
            if (!(this->*item)(element, record)) return Fail(fmt::format("item {}: {}", i, problem));
            list.items.push_back(std::move(record));
        }
        return true;
    }

    // A null leaves `name` as the caller passed it, which is empty because List starts every
    // record afresh.
    bool Name(const NrbfValue& value, std::string& name) {
        if (NrbfGraph::IsNull(value)) return true;
        const std::string* text = graph.StringAt(value);
        if (!text) return Fail("name is not a string");
        name = *text;
        return true;
    }

    bool Target(const NrbfValue& value, ShapeTarget& target) {
        if (NrbfGraph::IsNull(value)) return true;
        const auto* object = graph.ClassAt(value);
        if (!object || object->members.size() != 4) return Fail("a target is not a record of four members");
        const auto& m = object->members;
        const auto shape = graph.Int32OrEnumAt(m[1]);
        const auto shapeSet = NrbfGraph::PrimitiveAt<bool>(m[2]);
        const auto colorSet = NrbfGraph::PrimitiveAt<bool>(m[3]);
        // All three are checked before any is dereferenced, and before `target` is changed.
        if (!shape || !shapeSet || !colorSet) return Fail("a target's shape or flags have the wrong kind");
        target.SetMyShape(static_cast<Shapes>(*shape));
        // Both flags are assigned after SetMyShape, so the values from the stream are the ones
        // that remain.
        target.shapeSet = *shapeSet;
        target.colorSet = *colorSet;
        // A null colour is accepted and leaves myCol at the value a new ShapeTarget has.
        if (NrbfGraph::IsNull(m[0])) return true;
        const auto colour = graph.SinglesAt(m[0]);
        if (!colour) return Fail("a target's colour is not an array of floats");
        // Cleared first so that a short array leaves zeros and not defaults: {1, 0.5} becomes {1,
        // 0.5, 0, 0}. Entries beyond the size of myCol are ignored.
        target.myCol = {0, 0, 0, 0};
        for (std::size_t i = 0; i < colour->size() && i < target.myCol.size(); ++i) target.myCol[i] = (*colour)[i];
        return true;
    }

    bool Shape(const NrbfValue& value, ShapePatternExperiment& item) {
        const auto* object = graph.ClassAt(value);
        if (!object || object->members.size() != 5) return Fail("not a shape design of five members");
        const auto& m = object->members;
        const auto trials = NrbfGraph::PrimitiveAt<std::int32_t>(m[3]);
        const auto pattern = graph.Int32OrEnumAt(m[4]);
        if (!trials || !pattern) return Fail("numTrials or patternType has the wrong kind");
        item.numTrials = *trials;
        item.patternType = static_cast<PatternType>(*pattern);
        // Evaluation stops at the first part that fails, so `problem` describes that one. List
        // then drops the half-filled record.
        return Name(m[0], item.name) && Target(m[1], item.curTarget) && Target(m[2], item.distractor);
    }

    bool Alpha(const NrbfValue& value, AlphaPatternExperiment& item) {
        const auto* object = graph.ClassAt(value);
        if (!object || object->members.size() != 5) return Fail("not a letters-and-digits design of five members");
        const auto& m = object->members;
        const auto target = NrbfGraph::PrimitiveAt<char16_t>(m[1]);
        const auto trials = NrbfGraph::PrimitiveAt<std::int32_t>(m[3]);
        const auto pattern = graph.Int32OrEnumAt(m[4]);
        // A character of another kind is an error, unlike a null name or null distractors, which
        // are accepted below.
        if (!target || !trials || !pattern) return Fail("target, numTrials or patternType has the wrong kind");
        item.target = *target;
        item.numTrials = *trials;
        item.patternType = static_cast<PatternType>(*pattern);
        if (!Name(m[0], item.name)) return false;
        if (NrbfGraph::IsNull(m[2])) return true;
        auto chars = graph.CharsAt(m[2]);
        if (!chars) return Fail("distractors is not an array of characters");
        // CharsAt's result is held in a local, so its characters can be moved into the record
        // without a second copy.
        item.distractors = std::move(*chars);
        return true;
    }
};

}  // namespace

// The writer's Result is returned as it is, so a failure to write reaches the caller with the
// writer's own message.
Result<std::vector<std::uint8_t>> SavedExperimentsStream::Encode(const SavedExperiments& saved) {
    return engine::serial::NrbfWriter::Write(Builder().Build(saved));
}

Result<SavedExperiments> SavedExperimentsStream::Decode(std::span<const std::uint8_t> bytes) {
    auto graph = engine::serial::NrbfReader::Read(bytes);
    // Bytes that don't form a graph end here with the reader's message; Mapper deals only with
    // graphs whose content doesn't fit the designs.
    if (!graph) return Error{graph.ErrorMessage()};
    // The graph is local and lives until Map has returned, which satisfies the reference inside
    // Mapper.
    return Mapper(*graph).Map();
}

}  // namespace game

/*
 * Carries saved search experiments between the app's own file and JSON text. The Json structs
 * mirror the stored records with plain text for enumerations and characters: export loads the
 * file, copies it into them and writes them out, and import reads them, has Convert check and
 * translate every record, and only then saves. Problems are passed up as text naming the place in
 * the JSON, and the command turns them into a message on err and a status of 1.
 */
#include "app/ExperimentsCommand.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonReader.h"
#include "game/search/saved/CharText.h"
#include "game/search/saved/SavedExperimentsFile.h"
#include "game/search/saved/SavedExperimentsLimits.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace app {

using namespace game;

namespace {

using engine::serial::Error;
using engine::serial::Result;

// The records as JSON carries them: enumerations and characters as text.
struct JsonTarget {
    std::array<float, 4> myCol{0, 0, 0, 0};
    std::string myShape = "Triangle";
    bool shapeSet = false;
    bool colorSet = false;

    // Names each member once for the serializer, here and in the structs below. The quoted names
    // are the JSON format itself, so changing one stops files exported earlier from being read as
    // before.
    template <class V>
    void Fields(V& v) {
        v("myCol", myCol);
        v("myShape", myShape);
        v("shapeSet", shapeSet);
        v("colorSet", colorSet);
    }
};

struct JsonShapeExperiment {
    std::string name;
    JsonTarget curTarget;
    JsonTarget distractor;
    int numTrials = 0;
    std::string patternType = "Shapes";

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("curTarget", curTarget);
        v("distractor", distractor);
        v("numTrials", numTrials);
        v("patternType", patternType);
    }
};

struct JsonAlphaExperiment {
    std::string name;
    // Text because JSON has no character type; Convert insists on a single character.
    std::string target;
    std::string distractors;
    int numTrials = 0;
    std::string patternType = "Alphanumeric";

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("target", target);
        v("distractors", distractors);
        v("numTrials", numTrials);
        v("patternType", patternType);
    }
};

// The form used for writing, where both lists exist even if empty. Its member names must stay the
// same as those of JsonImport, or an export could not be imported again.
struct JsonSaved {
    std::vector<JsonShapeExperiment> shapeTests;
    std::vector<JsonAlphaExperiment> alphaTests;

    template <class V>
    void Fields(V& v) {
        v("shapeTests", shapeTests);
        v("alphaTests", alphaTests);
    }
};

// What an import reads: both lists must be there, so that a file of some other shape is refused
// rather than read as two empty lists.
struct JsonImport {
    std::optional<std::vector<JsonShapeExperiment>> shapeTests;
    std::optional<std::vector<JsonAlphaExperiment>> alphaTests;

    template <class V>
    void Fields(V& v) {
        v("shapeTests", shapeTests);
        v("alphaTests", alphaTests);
    }
};

// A value without a name is written as its number, for example "9", so the export still shows what
// was stored.
template <class E>
std::string Name(E value) {
    const std::string_view name = engine::serial::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

// The names the enumeration has, for the message about a value it does not have.
template <class E>
std::string NameList() {
    std::string list;
    for (std::string_view name : EnumNames(E{})) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Changes problem only on failure. The place in where leads the message, for example:
// shapeTests[2].curTarget.myShape: "Blob" is not one of, followed by the known names.
template <class E>
bool ParseName(const std::string& text, E& value, const std::string& where, std::string& problem) {
    if (engine::serial::EnumFromName(text, value)) return true;
    problem = fmt::format("{}: \"{}\" is not one of {}", where, text, NameList<E>());
    return false;
}

// The values are matched to JsonTarget by position. Swapping the two flags there or here would
// still compile and mix them up.
JsonTarget ToJson(const ShapeTarget& target) {
    return {target.myCol, Name(target.MyShape()), target.shapeSet, target.colorSet};
}

// The shape is the only member that can fail, so it is parsed first and a refused target is left
// unchanged.
bool FromJson(const JsonTarget& json, ShapeTarget& target, const std::string& where, std::string& problem) {
    Shapes shape{};
    if (!ParseName(json.myShape, shape, where + ".myShape", problem)) return false;
    target.myCol = json.myCol;
    target.SetMyShape(shape);
    target.shapeSet = json.shapeSet;
    target.colorSet = json.colorSet;
    return true;
}

// Tells two mistakes apart: a text that names no pattern type, and a valid type in the wrong list,
// such as "Alphanumeric" under shapeTests.
bool CheckKind(const std::string& text, PatternType expected, const std::string& where, std::string& problem) {
    PatternType kind{};
    if (!ParseName(text, kind, where, problem)) return false;
    if (kind == expected) return true;
    problem = fmt::format("{}: a design in this list must be \"{}\", not \"{}\"", where, Name(expected), text);
    return false;
}

// Both lists must be present, since they are dereferenced without a test; ExperimentsFromJson
// checks that first. The first problem ends the conversion, so the caller gets either the full set
// or one error.
Result<SavedExperiments> Convert(const JsonImport& json) {
    SavedExperiments saved;
    std::string problem;
    for (std::size_t i = 0; i < json.shapeTests->size(); ++i) {
        const auto& item = (*json.shapeTests)[i];
        const std::string where = fmt::format("shapeTests[{}]", i);
        ShapePatternExperiment design;
        design.name = item.name;
        design.numTrials = item.numTrials;
        // The chain stops at the first failure, so problem holds the message of that one check.
        if (!FromJson(item.curTarget, design.curTarget, where + ".curTarget", problem) ||
            !FromJson(item.distractor, design.distractor, where + ".distractor", problem) ||
            !CheckKind(item.patternType, PatternType::Shapes, where + ".patternType", problem)) {
            return Error{problem};
        }
        saved.shapeTests.Add(std::move(design));
    }
    for (std::size_t i = 0; i < json.alphaTests->size(); ++i) {
        const auto& item = (*json.alphaTests)[i];
        const std::string where = fmt::format("alphaTests[{}]", i);
        const auto target = ParseSingleChar(item.target);
        if (!target) return Error{fmt::format("{}.target: must be exactly one character, not \"{}\"", where, item.target)};
        if (!CheckKind(item.patternType, PatternType::Alphanumeric, where + ".patternType", problem)) return Error{problem};
        // Filled by position. The text goes from UTF-8 in the JSON to UTF-16 in the record, the
        // reverse of what ExperimentsToJson does.
        saved.alphaTests.Add({item.name, *target, Utf16FromUtf8(item.distractors), item.numTrials, PatternType::Alphanumeric});
    }
    // The limits are checked on the converted set as a whole, before any caller can save it.
    if (auto overLimit = SavedExperimentsLimits::Check(saved)) return Error{*overLimit};
    return saved;
}

// Only an unreadable file is a failure; after any other outcome the loaded set is printed.
// Messages go to err, so out carries nothing but the JSON and can be redirected to a file.
int Export(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    LoadResult loaded = SavedExperimentsFile::Load(file);
    if (loaded.outcome == LoadOutcome::Unreadable) {
        err << "Cannot read the saved experiments in " << file.string() << ": " << loaded.error << "\n";
        return 1;
    }
    out << ExperimentsToJson(loaded.saved) << "\n";
    return 0;
}

// The file's size is checked before it is read, so an oversized one is not pulled into memory.
// Everything that can refuse the input comes before the first change to the data folder.
int Import(const std::filesystem::path& file, const std::string& importFile, std::ostream& err) {
    if (auto tooLarge = SavedExperimentsLimits::CheckFileSize(importFile)) {
        err << importFile << " is not imported: " << *tooLarge << ".\n";
        return 1;
    }
    std::ifstream input(importFile, std::ios::binary);
    if (!input) {
        err << "Cannot open " << importFile << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::stringstream text;
    text << input.rdbuf();
    auto saved = ExperimentsFromJson(text.str());
    if (!saved) {
        err << importFile << " is not a set of saved experiments: " << saved.ErrorMessage() << "\n";
        return 1;
    }
    std::error_code code;
    // The data folder may not exist yet. The error code is not examined, because a folder that
    // could not be made shows up as a failed Save just below.
    std::filesystem::create_directories(file.parent_path(), code);
    if (!SavedExperimentsFile::Save(file, *saved)) {
        err << "Could not write " << file.string() << " (the reason is above). The old file is unchanged.\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Copies by position into the Json structs, so the order of values here must follow the order of
// their members.
std::string ExperimentsToJson(const SavedExperiments& saved) {
    JsonSaved json;
    for (const auto& item : saved.shapeTests)
        json.shapeTests.push_back(
            {item.name, ToJson(item.curTarget), ToJson(item.distractor), item.numTrials, Name(item.patternType)});
    for (const auto& item : saved.alphaTests)
        json.alphaTests.push_back({item.name, Utf8FromChar(item.target), Utf8FromUtf16(item.distractors), item.numTrials,
                                   Name(item.patternType)});
    return engine::serial::EngineJson::Write(json);
}

// Three checks in turn: the text must be readable as JSON of this form, both lists must be there,
// and Convert must accept the records. An object with only shapeTests is stopped by the second.
Result<SavedExperiments> ExperimentsFromJson(std::string_view text) {
    auto json = engine::serial::JsonReader::Read<JsonImport>(text);
    if (!json) return Error{json.ErrorMessage()};
    if (!json->shapeTests || !json->alphaTests)
        return Error{"expected an object with the members \"shapeTests\" and \"alphaTests\""};
    return Convert(*json);
}

int RunExperimentsCommand(const ExperimentsCommandArgs& args, std::ostream& out, std::ostream& err) {
    // What the file code logs (why a write failed, a file kept aside) is part of the answer.
    const engine::ScopedLogSink toErr(std::make_unique<engine::StreamLogSink>(err));
    // The same choice of folder as in AppRunner::SetUpEngine, so that the command and the app work
    // on the same data when given the same --data-dir.
    const std::string folder = args.dataDir.empty() ? engine::Application::DefaultDataPath() : args.dataDir;
    const std::filesystem::path file = SavedExperimentsFile::PathIn(folder);
    if (args.action == ExperimentsAction::Export) return Export(file, out, err);
    return Import(file, args.importFile, err);
}

}  // namespace app

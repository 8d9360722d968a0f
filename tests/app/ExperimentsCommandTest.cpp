/*
 * Runs the export and import command inside the test process on temporary data folders, and checks
 * its exit status, its two output streams and what is left on disk. Import turns JSON into the
 * saved file sp_experiments.dat and export prints that file as JSON, so several tests chain the
 * two. Bad input must leave the saved file as it was, while a saved file that cannot be read is
 * kept aside and replaced. Fixtures supply ready-made saved files; Alpha, Designs and Many build
 * JSON.
 */
#include "app/ExperimentsCommand.h"
#include "game/search/saved/SavedExperimentsFile.h"
#include "game/search/saved/SavedExperimentsLimits.h"
#include "game/search/saved/SavedExperimentsStream.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace game;
using namespace app;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the file is complete when the caller
// goes on.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

fs::path Fixture(const std::string& name) { return fs::path(MINDLAB_FIXTURES_DIR) / "nrbf" / (name + ".dat"); }

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the command's function with string streams in place of the console, so output and errors
// can be checked apart.
CommandRun Command(ExperimentsAction action, const fs::path& dataDir, const std::string& importFile = "") {
    std::ostringstream out, err;
    const int status = RunExperimentsCommand({action, dataDir.string(), importFile}, out, err);
    return {status, out.str(), err.str()};
}

TEST(ExperimentsCommand, ExportPrintsEveryMemberWithEnumerationsByName) {
    support::TempDir data;
    fs::copy_file(Fixture("mixed-shared"), data.File("sp_experiments.dat"));
    const CommandRun run = Command(ExperimentsAction::Export, data.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    // The first design spelled out in full, which fixes the order of the members and shows
    // enumerations as names such as Triangle, not numbers.
    const std::string first =
              R"({"shapeTests":[{"name":"Red triangles","curTarget":{"myCol":[0.96,0.15,0.15,1],"myShape":"Triangle",)"
              R"("shapeSet":true,"colorSet":true},"distractor":{"myCol":[0.17,0.63,0.95,1],"myShape":"Hexagon",)"
              R"("shapeSet":true,"colorSet":true},"numTrials":12,"patternType":"Shapes"},)";
    EXPECT_EQ(run.out.substr(0, first.size()), first);
    EXPECT_NE(run.out.find(R"({"name":"Mixed","target":"Q","distractors":"LLT7","numTrials":24,"patternType":"Alphanumeric"})"),
              std::string::npos);

    support::TempDir empty;
    // A folder without a saved file exports as two empty lists and not as an error.
    EXPECT_EQ(Command(ExperimentsAction::Export, empty.Path()).out, "{\"shapeTests\":[],\"alphaTests\":[]}\n");
}

// Compares the two exports and not the saved files, so the stored bytes may differ as long as the
// designs agree.
TEST(ExperimentsCommand, AnExportImportedElsewhereExportsTheSame) {
    for (const char* name : {"mixed-shared", "unicode", "many"}) {
        support::TempDir from, to;
        fs::copy_file(Fixture(name), from.File("sp_experiments.dat"));
        const CommandRun exported = Command(ExperimentsAction::Export, from.Path());
        WriteFile(from.File("export.json"), exported.out);
        // The folder "new" does not exist yet, so this also checks that an import creates it.
        const CommandRun imported = Command(ExperimentsAction::Import, to.Path() / "new", from.File("export.json").string());
        ASSERT_EQ(imported.status, 0) << name << ": " << imported.err;
        EXPECT_EQ(Command(ExperimentsAction::Export, to.Path() / "new").out, exported.out) << name;
    }
}

TEST(ExperimentsCommand, BadInputIsRefusedWithItsReasonAndTheFileIsLeftAsItWas) {
    // A valid design; the shape cases swap one piece of it each, so a single fault explains the
    // refusal. The text searched for and the length replaced go together: [1,0,0,1] is 9
    // characters long, and its match is the target's colour, as the distractor has [0,0,1,1].
    const std::string shape =
        R"({"name":"s","curTarget":{"myCol":[1,0,0,1],"myShape":"Square","shapeSet":true,"colorSet":true},)"
        R"("distractor":{"myCol":[0,0,1,1],"myShape":"Hexagon","shapeSet":true,"colorSet":true},"numTrials":10,"patternType":"Shapes"})";
    const struct {
        const char* what;
        std::string json;
        const char* message;
    } cases[] = {
        {"not JSON", "{\"shapeTests\":[", "is not a set of saved experiments"},
        {"a list missing", R"({"shapeTests":[]})", "\"alphaTests\""},
        {"a list of the wrong type", R"({"shapeTests":{},"alphaTests":[]})", "shapeTests"},
        {"an unknown shape", R"({"shapeTests":[)" + std::string(shape).replace(shape.find("Square"), 6, "Circle") + R"(],"alphaTests":[]})",
         "shapeTests[0].curTarget.myShape: \"Circle\" is not one of Triangle, Square, Pentagon, Hexagon"},
        {"three colour components", R"({"shapeTests":[)" + std::string(shape).replace(shape.find("[1,0,0,1]"), 9, "[1,0,0]") + R"(],"alphaTests":[]})",
         "myCol"},
        {"a shape design of the other kind", R"({"shapeTests":[)" + std::string(shape).replace(shape.find("\"Shapes\""), 8, "\"Alphanumeric\"") + R"(],"alphaTests":[]})",
         "shapeTests[0].patternType"},
        {"a two-character target", R"({"shapeTests":[],"alphaTests":[{"name":"a","target":"MM","distractors":"O","numTrials":5,"patternType":"Alphanumeric"}]})",
         "alphaTests[0].target: must be exactly one character"},
        {"a negative number of trials", R"({"shapeTests":[],"alphaTests":[{"name":"a","target":"M","distractors":"O","numTrials":-5}]})",
         "alphaTests[0].numTrials: -5 trials; a design has 0 to 1000"},
    };
    support::TempDir data;
    // A readable file is there first, so the comparison in the loop can show that a refused import
    // did not touch it.
    fs::copy_file(Fixture("one-alpha"), data.File("sp_experiments.dat"));
    const std::string before = ReadFile(data.File("sp_experiments.dat"));
    for (const auto& c : cases) {
        WriteFile(data.File("in.json"), c.json);
        const CommandRun run = Command(ExperimentsAction::Import, data.Path(), data.File("in.json").string());
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(ReadFile(data.File("sp_experiments.dat")), before) << c.what;
    }
    const CommandRun missing = Command(ExperimentsAction::Import, data.Path(), data.File("absent.json").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Cannot open"), std::string::npos);
}

TEST(ExperimentsCommand, AnUnreadableFileCannotBeExportedAndIsKeptAsideByAnImport) {
    support::TempDir data;
    WriteFile(data.File("sp_experiments.dat"), "garbage");
    const CommandRun exported = Command(ExperimentsAction::Export, data.Path());
    EXPECT_EQ(exported.status, 1);
    EXPECT_NE(exported.err.find("Cannot read the saved experiments"), std::string::npos);
    // Nothing may reach the output on failure, or an export redirected to a file could pass for a
    // real one.
    EXPECT_TRUE(exported.out.empty());

    WriteFile(data.File("in.json"), R"({"shapeTests":[],"alphaTests":[{"name":"Hard","target":"T","distractors":"L","numTrials":40}]})");
    engine::LogCapture logs;
    EXPECT_EQ(Command(ExperimentsAction::Import, data.Path(), data.File("in.json").string()).status, 0);
    // Counted by prefix, as the test does not know how the name ends.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("sp_experiments.dat.unreadable-")) ++aside;
    EXPECT_EQ(aside, 1);
    // The import also wrote a fresh file in the old place, and it holds the new design.
    EXPECT_NE(Command(ExperimentsAction::Export, data.Path()).out.find("\"Hard\""), std::string::npos);
}

// Leaves out patternType, which an import accepts. The texts go in unescaped, so they must hold no
// quotes or backslashes.
std::string Alpha(const std::string& name, const std::string& distractors, int trials) {
    return R"({"name":")" + name + R"(","target":"M","distractors":")" + distractors + R"(","numTrials":)" +
           std::to_string(trials) + "}";
}

std::string Designs(const std::string& alphas) { return R"({"shapeTests":[],"alphaTests":[)" + alphas + "]}"; }

// The comma goes before each design but the first. The designs are all alike, so the case of 10000
// also shows that repeated names are taken.
std::string Many(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + Alpha("d", "O", 5);
    return Designs(list);
}

// Each limit at its edge: the last value in, the first value out, with a message naming the field.
TEST(ExperimentsCommand, AnImportOverALimitIsRefusedAndOneAtTheLimitIsTaken) {
    // 199 letters and one é make 200 characters but 201 bytes in UTF-8, so a limit counted in
    // bytes would refuse this name.
    const std::string name200 = std::string(199, 'n') + "é";  // characters, not bytes
    // The last case is valid JSON followed by 8 * 1024 * 1024 = 8388608 spaces, so its size alone
    // is at fault.
    const struct {
        const char* what;
        std::string json;
        const char* message;  // nullptr: taken
    } cases[] = {
        {"200 characters of name", Designs(Alpha(name200, "O", 5)), nullptr},
        {"201 characters of name", Designs(Alpha(name200 + "x", "O", 5)),
         "alphaTests[0].name: 201 characters, more than the 200 allowed"},
        {"200 distractors", Designs(Alpha("a", std::string(200, 'O'), 5)), nullptr},
        {"201 distractors", Designs(Alpha("a", std::string(201, 'O'), 5)), "alphaTests[0].distractors: 201 characters"},
        {"0 trials", Designs(Alpha("a", "O", 0)), nullptr},
        {"-1 trials", Designs(Alpha("a", "O", -1)), "alphaTests[0].numTrials: -1 trials; a design has 0 to 1000"},
        {"1000 trials", Designs(Alpha("a", "O", 1000)), nullptr},
        {"1001 trials", Designs(Alpha("a", "O", 1001)), "1001 trials"},
        {"10000 designs", Many(10000), nullptr},
        {"10001 designs", Many(10001), "10001 designs, more than the 10000 allowed"},
        {"a file over 8 MB", Designs(Alpha("a", "O", 5)) + std::string(8 * 1024 * 1024, ' '),
         "bytes, more than the 8 MB allowed."},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no file saved by an accepted case is there when a refused
        // one is checked.
        support::TempDir data;
        WriteFile(data.File("in.json"), c.json);
        const CommandRun run = Command(ExperimentsAction::Import, data.Path(), data.File("in.json").string());
        if (!c.message) {
            EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
            // Loading checks limits as well, so what an import took must also pass them when read
            // back.
            EXPECT_EQ(Command(ExperimentsAction::Export, data.Path()).status, 0) << c.what << " reads back";
            continue;
        }
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        // No file was there before, so a refused import must not leave one.
        EXPECT_FALSE(fs::exists(data.File("sp_experiments.dat"))) << c.what;
    }
}

// A saved file over the limits (written by hand or by another program) is kept aside like an
// unreadable one, and the next save starts a new file.
TEST(ExperimentsCommand, ASavedFileOverTheLimitsIsUnreadableAndKeptAsideByTheNextSave) {
    support::TempDir data;
    SavedExperiments tooMany;
    // Three designs are well within the allowed count; it is the 2000 trials that exceed the limit
    // of 1000. Encode does not refuse them, which lets the test make such a file.
    for (int i = 0; i < 3; ++i) tooMany.alphaTests.Add({"d", u'M', u"O", 2000, PatternType::Alphanumeric});
    const auto bytes = SavedExperimentsStream::Encode(tooMany);
    ASSERT_TRUE(bytes);
    WriteFile(data.File("sp_experiments.dat"), std::string(bytes->begin(), bytes->end()));
    const LoadResult loaded = SavedExperimentsFile::Load(data.File("sp_experiments.dat"));
    EXPECT_EQ(loaded.outcome, LoadOutcome::Unreadable);
    // All three designs are over the limit, and the message names the first, at index 0.
    EXPECT_EQ(loaded.error, "alphaTests[0].numTrials: 2000 trials; a design has 0 to 1000");

    // One byte over: 8388608 + 1 = 8388609. The content is no valid file either, so the message
    // shows that the size is checked before the content.
    WriteFile(data.File("sp_experiments.dat"), std::string(SavedExperimentsLimits::MAX_FILE_BYTES + 1, 'x'));
    EXPECT_EQ(SavedExperimentsFile::Load(data.File("sp_experiments.dat")).error,
              "the file is 8388609 bytes, more than the 8 MB allowed");

    WriteFile(data.File("in.json"), Designs(Alpha("Hard", "L", 40)));
    const CommandRun run = Command(ExperimentsAction::Import, data.Path(), data.File("in.json").string());
    EXPECT_EQ(run.status, 0) << run.err;
    // The command shows why the old file was put aside.
    EXPECT_NE(run.err.find("[error] The saved experiments file"), std::string::npos) << run.err;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("sp_experiments.dat.unreadable-")) ++aside;
    // One in all, so the two Load calls above, which refused other contents, moved nothing aside
    // themselves.
    EXPECT_EQ(aside, 1);

    // A save that would go over the limits is refused, so the file is never unreadable by its own app.
    engine::LogCapture logs;
    // The designs that Load refused above are refused by Save too, and the log names the same
    // field.
    EXPECT_FALSE(SavedExperimentsFile::Save(data.File("sp_experiments.dat"), tooMany));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "The saved experiments were not written: alphaTests[0].numTrials"));
}

}  // namespace

// Records shaped like the game's trial records, history entries and upload envelope, declared the
// way the game declares them, for the serializer tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace serialtest {

// Gives serializer tests plain records that describe themselves. Each record's Fields template
// hands a visitor the name and a reference for each member in declaration order, so one listing
// can serve a visitor that reads values and one that assigns them. Enums carry an EnumNames
// overload that supplies their text. The records nest: a PushDataClean may hold a PlayerDataClean,
// whose game data is empty or one of two record kinds. A member left out of Fields would be
// invisible to the visitor.
enum class PatternType { Alphanumeric, Shapes };
// The parameter has no name because only its type matters: it selects the overload for this enum.
// The names stand in enumerator order, so casting Shapes to 1 indexes "Shapes"; reordering one
// list without the other would mislabel values.
constexpr std::array<std::string_view, 2> EnumNames(PatternType) { return {"Alphanumeric", "Shapes"}; }

enum class TestType { MatchesUSD, MatchesRSU, NotMatchUSD, NotMatchRSU };
constexpr std::array<std::string_view, 4> EnumNames(TestType) {
    return {"MatchesUSD", "MatchesRSU", "NotMatchUSD", "NotMatchRSU"};
}

struct Test {
    float responseTime = 0;
    PatternType pattern = PatternType::Alphanumeric;
    bool hasTarget = false;
    bool playerResponse = false;
    int numTargets = 0;

    // The visitor type is deduced, and members are passed as non-const lvalues, so calling this
    // needs a mutable record even when the visitor only reads.
    template <class V>
    void Fields(V& v) {
        v("responseTime", responseTime);
        v("pattern", pattern);
        v("hasTarget", hasTarget);
        v("playerResponse", playerResponse);
        v("numTargets", numTargets);
    }
};

struct StroopTest {
    float responseTime = 0;
    bool isWord = false;
    int wordOrder = 0;
    int match = 0;
    int correct = 0;
    // Held as an enum here, while PatternSave and ExperimentData keep a testType as free text
    // under the same key.
    TestType testType = TestType::MatchesUSD;

    template <class V>
    void Fields(V& v) {
        v("responseTime", responseTime);
        v("isWord", isWord);
        v("wordOrder", wordOrder);
        v("match", match);
        v("correct", correct);
        v("testType", testType);
    }
};

struct PatternSave {
    std::string playerID;
    std::string experiment;
    std::string treatment;
    std::string testType;
    float responseTime = 0;
    // Text rather than PatternType, so any string fits, not just the two enumerator names.
    std::string pattern;
    bool hasTarget = false;
    bool playerResponse = false;
    int numTargets = 0;

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("responseTime", responseTime);
        v("pattern", pattern);
        v("hasTarget", hasTarget);
        v("playerResponse", playerResponse);
        v("numTargets", numTargets);
    }
};

struct PatternWrapper {
    std::vector<PatternSave> myList;

    template <class V>
    void Fields(V& v) {
        v("myList", myList);
    }
};

struct ExperimentData {
    std::string testType;
    std::string experiment;
    std::string treatment;
    // Each trial is one string, not a nested record, so the visitor sees a list of text whatever
    // the strings contain.
    std::vector<std::string> trials;

    template <class V>
    void Fields(V& v) {
        v("testType", testType);
        v("experiment", experiment);
        v("treatment", treatment);
        v("trials", trials);
    }
};

struct MyPatternData {
    std::string experiment;
    std::string treatment;
    std::string testType;
    float responseTime = 0;
    std::string pattern;
    bool hasTarget = false;
    bool playerResponse = false;
    int numTargets = 0;

    template <class V>
    void Fields(V& v) {
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("responseTime", responseTime);
        v("pattern", pattern);
        v("hasTarget", hasTarget);
        v("playerResponse", playerResponse);
        v("numTargets", numTargets);
    }
};

struct MyIatData {
    std::string experiment;
    std::string treatment;
    std::string testType;
    float dScore = 0;

    template <class V>
    void Fields(V& v) {
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("dScore", dScore);
    }
};

// A field declared as the game-data base kind: empty, or one of its kinds.
using GameData = std::variant<std::monostate, MyPatternData, MyIatData>;

// The optional playerID can tell "no ID" from an empty ID, which the plain strings beside it
// cannot. A default-built gameData holds std::monostate, the first alternative, and so starts
// empty.
struct PlayerDataClean {
    std::optional<std::string> playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string deviceID;
    GameData gameData;

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("entryTime", entryTime);
        v("classCodeID", classCodeID);
        v("splitTest", splitTest);
        v("deviceID", deviceID);
        v("gameData", gameData);
    }
};

struct PushDataClean {
    std::string table = "corvel_game_data";
    // Starts without a value, so a default-built envelope has a table name but no player record.
    std::optional<PlayerDataClean> data;

    template <class V>
    void Fields(V& v) {
        v("table", table);
        v("data", data);
    }
};

struct ClassResponse {
    bool success = false;
    std::string error;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("error", error);
    }
};

}  // namespace serialtest

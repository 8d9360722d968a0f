// The game data of the current upload envelope: the values of the experiment's current history
// entry, copied when the record is made. A GameData field holds one of the three kinds and is
// written with the fields of the kind it holds.
#pragma once

#include "wire/IatSave.h"
#include "wire/PatternSave.h"
#include "wire/StroopSave.h"

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace game {

struct MyPatternData {
    std::string experiment;
    std::string treatment;
    std::string testType;
    float responseTime = 0;
    std::string pattern;
    bool hasTarget = false;
    bool playerResponse = false;
    std::int32_t numTargets = 0;

    MyPatternData() = default;
    explicit MyPatternData(const PatternSave& entry)
        : experiment(entry.experiment), treatment(entry.treatment), testType(entry.testType),
          responseTime(entry.responseTime), pattern(entry.pattern), hasTarget(entry.hasTarget),
          playerResponse(entry.playerResponse), numTargets(entry.numTargets) {}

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

struct MyStroopData {
    std::string experiment;
    std::string treatment;
    std::string testType;
    float responseTime = 0;
    bool isWord = false;
    std::int32_t wordOrder = 0;
    std::int32_t match = 0;
    std::int32_t correct = 0;

    MyStroopData() = default;
    explicit MyStroopData(const StroopSave& entry)
        : experiment(entry.experiment), treatment(entry.treatment), testType(entry.testType),
          responseTime(entry.responseTime), isWord(entry.isWord), wordOrder(entry.wordOrder), match(entry.match),
          correct(entry.correct) {}

    template <class V>
    void Fields(V& v) {
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("responseTime", responseTime);
        v("isWord", isWord);
        v("wordOrder", wordOrder);
        v("match", match);
        v("correct", correct);
    }
};

struct MyIatData {
    std::string experiment;
    std::string treatment;
    std::string testType;
    // NaN for a run without a score, written as null; as for the history entry, a null read
    // back stays "no score" rather than becoming a score of 0.
    float dScore = std::numeric_limits<float>::quiet_NaN();

    MyIatData() = default;
    explicit MyIatData(const IatSave& entry)
        : experiment(entry.experiment), treatment(entry.treatment), testType(entry.testType), dScore(entry.dScore) {}

    template <class V>
    void Fields(V& v) {
        v("experiment", experiment);
        v("treatment", treatment);
        v("testType", testType);
        v("dScore", dScore);
    }
};

// Empty (monostate) until a kind is chosen; an empty one is written as null.
using GameData = std::variant<std::monostate, MyPatternData, MyStroopData, MyIatData>;

}  // namespace game

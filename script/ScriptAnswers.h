// Answers the trial on screen as a simulated student would: right, after a modelled time that
// depends on what the trial shows (the number of symbols and whether the target is there, whether
// the word names its ink, whether the part pairs female with science), plus normal noise. Used by
// the script steps answer-search, answer-stroop and answer-iat, so that a scripted class shows
// the textbook effects on the teacher's dashboard.
#pragma once

#include "engine/core/RandomSource.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace script {

// A trial waiting for its answer: which button answers it right, and after how many milliseconds
// of thinking (before noise).
struct TrialAnswer {
    std::string key;     // the trial's identity, so the same trial is not answered twice
    std::string button;  // the object path to tap
    double milliseconds = 0;
};

class ScriptAnswers {
public:
    // The numbers of the step: base time, then the experiment's effects, then the noise's spread,
    // all in milliseconds.
    static std::optional<TrialAnswer> Search(const std::vector<double>& model);  // base, per symbol present, per symbol absent
    static std::optional<TrialAnswer> Stroop(const std::vector<double>& model);  // base, interference naming the ink
    static std::optional<TrialAnswer> Iat(const std::vector<double>& model);     // base, extra when female pairs with science
    // What to press to go on when the IAT shows a part's instructions instead of a trial.
    static std::optional<std::string> IatInstructions();

    // Gaussian noise with the spread given, from a source seeded by the run's own random source.
    double Noise(engine::Engine& engine, double spread);

    // The trial last answered by a step: a trial is answered once.
    std::string lastKey;

private:
    std::optional<engine::RandomSource> noise_;
};

}  // namespace script

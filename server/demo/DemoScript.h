// The simulated students of the demo class and the app script each of them runs: join the class,
// pick a nickname and a group, then a Simple and a Hard search, a Stroop run naming the ink and
// an IAT, every trial answered right after a modelled time with the textbook effects (a
// conjunction search about 20 ms slower per symbol, a feature search flat, about 80 ms of Stroop
// interference, an IAT effect of about 100 ms), each student a little different, plus noise.
#pragma once

#include <string>
#include <vector>

namespace server {

struct DemoStudent {
    std::string nickname;
    std::string group;  // "A" or "B"
    bool girl = false;
    double baseMs = 0;             // a plain answer
    double hardPerSymbolMs = 0;    // the conjunction search's slope with the target present
    double simplePerSymbolMs = 0;  // the feature search's: about 0
    double interferenceMs = 0;     // naming the ink of a word that names another colour
    double iatEffectMs = 0;        // sorting with female beside science
    unsigned seed = 0;
};

class DemoScript {
public:
    static constexpr int SEARCH_TRIALS = 40;
    static constexpr int STROOP_TRIALS = 20;
    static constexpr int IAT_TRIALS = 105;  // 7 parts of 15
    static constexpr double TRIAL_NOISE_MS = 60;
    // Sorting words varies far more from trial to trial: with this spread a 100 ms effect gives a
    // standard D near 0.4, as classes usually show.
    static constexpr double IAT_NOISE_MS = 220;

    // `count` students, the same ones every time (a fixed seed per student).
    static std::vector<DemoStudent> Students(int count);
    static std::string For(const DemoStudent& student, const std::string& portalCode);
};

}  // namespace server

// A small class with fixed results, so the numbers on the dashboard can be worked out by hand:
// correct visual search answers rise 20 ms per symbol with the target present and 40 ms with it
// absent; correct Stroop answers take 600 / 700 ms upright (own ink / other colour) and 800 / 1000
// ms upside down; wrong answers are far slower and must count in no mean, and each run starts
// with a slow warm-up trial that the pictures leave out by default.
#pragma once

#include "tests/server/dashboard/DashboardServer.h"

namespace support {

inline std::vector<SearchTrialRow> FixedSearchTrials() {
    // A warm-up first: the pictures leave a run's first trial out unless told to count it.
    std::vector<SearchTrialRow> trials = {{4, true, true, 3000}};
    for (int size : {4, 8, 16, 32}) {
        trials.push_back({size, true, true, 420.0 + 20 * size});
        trials.push_back({size, false, false, 340.0 + 40 * size});
        trials.push_back({size, true, false, 5000});  // a miss
    }
    return trials;
}

inline std::vector<StroopTrialRow> FixedStroopTrials() {
    return {{1, 1, 1, 2500}, {1, 1, 1, 600}, {1, 0, 1, 700}, {0, 1, 1, 800}, {0, 0, 1, 1000}, {1, 0, 0, 3000}};
}

// Three students in two groups, one of them with a nickname that is markup; returns the class.
inline server::RowId AddFixedClass(DashboardServer& dashboard, const std::string& scriptNickname) {
    const server::RowId classId = dashboard.AddClass("SCI8", "Year 8 science");
    for (const auto& [nickname, group] : std::vector<std::pair<std::string, std::string>>{
             {"amara", "A"}, {"ben", "B"}, {scriptNickname, "A"}}) {
        dashboard.AddSearchRun(classId, nickname, group, FixedSearchTrials());
        dashboard.AddStroopRun(classId, nickname, group, FixedStroopTrials());
    }
    dashboard.AddIatRun(classId, "amara", "A", 0.46);
    dashboard.AddIatRun(classId, "ben", "B", -0.3);
    dashboard.AddIatRun(classId, scriptNickname, "A", 1.2);
    return classId;
}

}  // namespace support

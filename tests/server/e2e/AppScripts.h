// Script steps of the real app that the end-to-end tests share: joining class ABC123 under the
// nickname Scunthorpe (from a fresh start to the menu), and one Simple visual search run of 40
// trials from the menu to its results.
#pragma once

#include <string>

namespace support {

inline std::string JoinClassAbc123AsScunthorpe() {
    return "frames 3\ntap //questionYes\ntype //classCodeInput abc123\ntap //classPanel//submitButton\nseconds 3\n"
           "expect-active //classSuccess true\ntap //classSuccessContinue\ntype //studentIdInput Scunthorpe\n"
           "tap //playerPanel//submitButton\nseconds 3\nexpect-active //playerSuccess true\n"
           "tap //playerSuccessContinue\nseconds 3\nexpect-scene Menu\n";
}

inline std::string SimpleSearchRunOf40Trials() {
    std::string steps = "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\ntap //beginButton\n";
    for (int trial = 0; trial < 40; ++trial) {
        steps += "frames " + std::to_string(4 + trial % 6) + "\n";
        steps += trial % 3 == 0 ? "tap //presentButton\n" : "tap //absentButton\n";
    }
    return steps + "frames 5\nexpect-active //resultPanel true\nseconds 5\n";
}

}  // namespace support

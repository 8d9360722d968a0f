// A script step list that runs one whole implicit association test from the menu: the science
// variant, a boy, the headlines, and every trial pressed left first after a varying number of
// frames, corrected when the X shows, so that times and first-press errors differ.
#pragma once

#include <string>

namespace fixture {

inline std::string WholeIatScript() {
    std::string steps = "seconds 2\nexpect-scene Menu\ntap //mainPanel/experiment2\nseconds 2\nexpect-scene IAT\n"
                        "tap //scienceVariant\nframes 2\ntap //genderBoy\nframes 2\n";
    for (int press = 0; press < 5; ++press) steps += "tap //nextButton\nseconds 3.2\n";
    steps += "tap //startButton\nframes 2\ntap //readyButton\n";
    for (int trial = 0; trial < 105; ++trial) {
        steps += "frames " + std::to_string(3 + (trial * 7) % 11) + "\ntap //leftButton\n"
                 "if-active //errorMark true tap //rightButton\n"
                 "if-active //panel true tap //readyButton\n";
    }
    return steps + "frames 5\nexpect-active //resultsPanel true\nseconds 1\n";
}

}  // namespace fixture

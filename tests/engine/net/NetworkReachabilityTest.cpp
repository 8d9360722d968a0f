/*
 * Checks how the kind of network connection is worked out, from a list of interfaces and from a
 * text setting that overrides it. The rules for interfaces run on hand-made lists passed to
 * FromInterfaces, so they do not depend on the machine. The tests that read the real machine
 * compare Current with FromInterfaces over ReadInterfaces, so they expect no particular kind of
 * link, only that the interfaces do not change between the two readings.
 */
#include "engine/net/NetworkReachability.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

TEST(NetworkReachability, ComesFromTheInterfacesThatAreUp) {
    struct Case {
        const char* name;
        std::vector<NetworkInterfaceState> interfaces;
        Reachability expected;
    };
    // The flags after each name are up, then loopback. A wired or wireless link that is up wins
    // over a modem that is up, and loopback does not count as a connection.
    const Case cases[] = {
        {"no interfaces", {}, Reachability::NotReachable},
        {"only loopback", {{"lo", true, true}}, Reachability::NotReachable},
        {"cable that is down", {{"lo", true, true}, {"eth0", false, false}}, Reachability::NotReachable},
        {"cable that is up", {{"lo", true, true}, {"eth0", true, false}}, Reachability::ReachableViaLocalAreaNetwork},
        {"wireless that is up", {{"wlan0", true, false}}, Reachability::ReachableViaLocalAreaNetwork},
        {"mobile modem only", {{"lo", true, true}, {"wwan0", true, false}}, Reachability::ReachableViaCarrierDataNetwork},
        {"modem and wireless", {{"rmnet0", true, false}, {"wlan0", true, false}}, Reachability::ReachableViaLocalAreaNetwork},
        {"modem that is down", {{"wwan0", false, false}}, Reachability::NotReachable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkReachability::FromInterfaces(c.interfaces), c.expected) << c.name;
    }
}

TEST(NetworkReachability, ASettingForcesTheAnswer) {
    struct Case {
        const char* setting;
        Reachability expected;
    };
    // The last case has blanks and a capital letter: the setting is trimmed and compared without
    // regard to case.
    const Case cases[] = {{"none", Reachability::NotReachable},
                          {"carrier", Reachability::ReachableViaCarrierDataNetwork},
                          {"local", Reachability::ReachableViaLocalAreaNetwork},
                          {" None ", Reachability::NotReachable}};
    for (const Case& c : cases) {
        NetworkReachability reachability(c.setting);
        EXPECT_EQ(reachability.Current(), c.expected) << c.setting;
    }
}

TEST(NetworkReachability, WithoutASettingItReadsThisMachine) {
    auto interfaces = NetworkReachability::ReadInterfaces();
    // Needs a machine whose loopback interface is up.
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(),
                            [](const NetworkInterfaceState& state) { return state.loopback && state.up; }));
    NetworkReachability reachability("none");
    reachability.SetOverride("");
    EXPECT_EQ(reachability.Current(), NetworkReachability::FromInterfaces(interfaces));
}

TEST(NetworkReachability, AnUnknownSettingIsLoggedAndIgnored) {
    LogCapture log;
    NetworkReachability reachability("none");
    EXPECT_FALSE(reachability.SetOverride("offline"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"offline\""));
    // The earlier "none" does not stay in force: a refused setting leaves the answer to the
    // interfaces.
    EXPECT_EQ(reachability.Current(), NetworkReachability::FromInterfaces(NetworkReachability::ReadInterfaces()));
}

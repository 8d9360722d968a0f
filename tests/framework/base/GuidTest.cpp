// Player and run GUIDs: the version-4 text form, and never repeated by two engines with one seed.
#include "framework/base/Guid.h"

#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(Guid, AGuidHasTheVersion4FormAndTwoSeededRunsDrawDifferentOnes) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int run = 0; run < 2; ++run) {
        // The same seed each time: a GUID drawn from the game's random source would repeat.
        engine::testing::TestEngine test({.frameTime = 1.0f / 60.0f, .seed = 42, .dataPath = ""});
        const std::string guid = framework::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        EXPECT_TRUE(seen.insert(guid).second) << guid;
    }
    for (int i = 0; i < 1000; ++i) seen.insert(framework::NewGuid());
    EXPECT_EQ(seen.size(), 1002u);
}

}  // namespace

// The search history as the preference store keeps it: the wrapper's list under "myList", each
// entry with its field names in order, and a stored text of the wrong shape refused with the place
// it went wrong.
#include "game/results/PatternWrapper.h"

#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonReader.h"

#include <gtest/gtest.h>

using engine::serial::EngineJson;
using engine::serial::JsonReader;

TEST(PatternWrapper, IsStoredWithItsEntriesInOrder) {
    game::PatternWrapper wrapper;
    wrapper.myList.push_back({"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16});
    EXPECT_EQ(
        EngineJson::Write(wrapper),
        R"({"myList":[{"playerID":"sam","experiment":"E1","treatment":"0","testType":"Simple",)"
        R"("responseTime":612.5,"pattern":"Shapes","hasTarget":true,"playerResponse":true,"numTargets":16}]})");
    EXPECT_EQ(EngineJson::Write(game::PatternWrapper{}), R"({"myList":[]})");

    const auto back = JsonReader::Read<game::PatternWrapper>(EngineJson::Write(wrapper));
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(EngineJson::Write(*back), EngineJson::Write(wrapper));
}

TEST(PatternWrapper, AStoredTextOfTheWrongShapeIsRefusedWithItsPlace) {
    const auto result =
        JsonReader::Read<game::PatternWrapper>(R"({"myList":[{"numTargets":4},{"numTargets":"4"}]})");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorMessage().find("'myList[1].numTargets': expected an integer"), std::string::npos)
        << result.ErrorMessage();
}

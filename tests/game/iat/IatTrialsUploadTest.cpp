// The IAT trial record the app sends after a run's envelopes: the identity of the run's game-data
// envelope, the trials as answered (no penalty in their times) and the standard D of the details
// view, against the hand-computed table of the standard score.
#include "game/iat/IatTrialsUpload.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace game;

namespace {

UploadIdentity Identity() { return {"sam", "01/02/2027 19:26:41.904", "ABC123", "G7", "B", "d41f0c6a9e"}; }

std::vector<IatTrialsRecord::Trial> Part(int part, Pattern pattern, std::initializer_list<float> times) {
    std::vector<IatTrialsRecord::Trial> trials;
    for (float time : times) trials.push_back({part, pattern, "Physics", TypeOfList::science, "left", time, false});
    return trials;
}

// The table of the standard score's test: parts 3, 4, 6, 7 give D = −1.319479 with one slow trial.
std::vector<IatTrialsRecord::Trial> HandTable() {
    std::vector<IatTrialsRecord::Trial> all;
    for (const auto& part : {Part(3, Pattern::MSciVsFArt, {600, 700, 800}), Part(4, Pattern::FArtVsMSci, {500, 20000, 700}),
                             Part(6, Pattern::MArtVsFSci, {800, 900, 1000}), Part(7, Pattern::FSciVsMArt, {700, 900})})
        all.insert(all.end(), part.begin(), part.end());
    all[1] = {3, Pattern::MSciVsFArt, "Emma", TypeOfList::femaleNames, "right", 700, true};
    return all;
}

TEST(IatTrialsUpload, TheRecordCarriesTheEnvelopesIdentityTheTrialsAsAnsweredAndTheStandardD) {
    const IAFinalResult result{1, "-0.42"};
    const std::string text = IatTrialsUpload::Text(IatTrialsUpload::Build(Identity(), HandTable(), TypeOfIAT::career, result));
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : record.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"record", "version", "playerID", "entryTime", "classCodeID", "splitTest",
                                              "deviceID", "variant", "gender", "appScore", "standardD", "slowTrials",
                                              "fastTrials", "tooFast", "trials"}));
    EXPECT_EQ(record["record"], "iat-trials");
    EXPECT_EQ(record["version"], 1);
    EXPECT_EQ(record["playerID"], "sam");
    EXPECT_EQ(record["entryTime"], "01/02/2027 19:26:41.904");
    EXPECT_EQ(record["classCodeID"], "ABC123&G7");
    EXPECT_EQ(record["splitTest"], "B");
    EXPECT_EQ(record["deviceID"], "d41f0c6a9e");
    EXPECT_EQ(record["variant"], "career");
    EXPECT_EQ(record["gender"], 1);
    EXPECT_EQ(record["appScore"], "-0.42");
    // A wrong first press is in the time as answered, with no penalty: the table's value stands.
    EXPECT_NEAR(record["standardD"].get<double>(), -1.319479, 1e-6);
    EXPECT_EQ(record["slowTrials"], 1);
    EXPECT_EQ(record["fastTrials"], 0);
    EXPECT_EQ(record["tooFast"], false);
    ASSERT_EQ(record["trials"].size(), 11u);
    EXPECT_EQ(record["trials"][1].dump(),
              R"({"part":3,"pattern":"MSciVsFArt","word":"Emma","category":"femaleNames","side":"right","time":700,"error":true})");
    EXPECT_EQ(record["trials"][4]["time"], 20000) << "a slow trial is sent; only the standard D leaves it out";
    EXPECT_EQ(record["trials"][10]["part"], 7);
}

TEST(IatTrialsUpload, AStandardDThatCannotBeComputedIsNullAndFastAnswersAreFlagged) {
    const std::string text = IatTrialsUpload::Text(
        IatTrialsUpload::Build(Identity(), Part(3, Pattern::MSciVsFArt, {812.5f, 250}), TypeOfIAT::science, {0, "NaN"}));
    EXPECT_EQ(text, R"({"record":"iat-trials","version":1,"playerID":"sam","entryTime":"01/02/2027 19:26:41.904",)"
                    R"("classCodeID":"ABC123&G7","splitTest":"B","deviceID":"d41f0c6a9e","variant":"science","gender":0,)"
                    R"("appScore":"NaN","standardD":null,"slowTrials":0,"fastTrials":1,"tooFast":true,"trials":[)"
                    R"({"part":3,"pattern":"MSciVsFArt","word":"Physics","category":"science","side":"left","time":812.5,"error":false},)"
                    R"({"part":3,"pattern":"MSciVsFArt","word":"Physics","category":"science","side":"left","time":250,"error":false}]})");
}

}  // namespace

// The trial record of one implicit association test run, the app's own post to "/iat-trials"
// after the run's two envelopes: who and when exactly as the run's game-data envelope says it,
// so that the class server can pair the two, then the standard D and every recorded trial as it
// was answered. docs/iat-trials-record.md describes every field and the answers.
#pragma once

#include "wire/IatEnums.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct IatTrialsRecord {
    static constexpr const char* RECORD = "iat-trials";
    static constexpr int VERSION = 1;

    struct Trial {
        int part = 0;
        Pattern pattern = Pattern::MSciVsFArt;
        std::string word;
        TypeOfList category = TypeOfList::science;
        std::string side;  // "left" or "right": where the word belongs
        float time = 0;    // milliseconds, as recorded
        bool error = false;

        template <class V>
        void Fields(V& v) {
            v("part", part);
            v("pattern", pattern);
            v("word", word);
            v("category", category);
            v("side", side);
            v("time", time);
            v("error", error);
        }
    };

    std::string record = RECORD;
    int version = VERSION;
    std::string playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string deviceID;
    TypeOfIAT variant = TypeOfIAT::science;
    int gender = 0;
    std::string appScore;
    std::optional<double> standardD;  // absent when a part has no trials or its times do not vary
    int slowTrials = 0;
    int fastTrials = 0;
    bool tooFast = false;
    std::vector<Trial> trials;

    template <class V>
    void Fields(V& v) {
        v("record", record);
        v("version", version);
        v("playerID", playerID);
        v("entryTime", entryTime);
        v("classCodeID", classCodeID);
        v("splitTest", splitTest);
        v("deviceID", deviceID);
        v("variant", variant);
        v("gender", gender);
        v("appScore", appScore);
        v("standardD", standardD);
        v("slowTrials", slowTrials);
        v("fastTrials", fastTrials);
        v("tooFast", tooFast);
        v("trials", trials);
    }
};

}  // namespace game

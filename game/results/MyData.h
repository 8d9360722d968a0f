// The app's upload hub: builds a finished run's two envelopes and posts them, the older one first
// (to "/gameData/add", with a message to the user) and then the current game-data envelope (to
// "/game-data"). One instance lives for the app's run; a second one removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "game/results/UploadEnvelopes.h"

#include <string>

namespace game {

class MyData : public engine::Component {
public:
    static constexpr const char* GAME_DATA_PATH = "/game-data";
    static constexpr const char* OLD_GAME_DATA_PATH = "/gameData/add";

    static engine::Ref<MyData> myInstance;

    std::string GAME_ID;
    std::string GAME_NAME;
    // Settings: the hosts of the two endpoints (scheme and authority, no trailing "/") and the
    // API key sent in the "x-api-key" header. The key is never logged.
    std::string gameDataHost;
    std::string oldGameDataHost;
    std::string apiKey;

    void PushToAmazon();
    void PushToAmazonOld();

    // The identity keys of the preference store as the envelopes carry them.
    UploadIdentity ReadIdentity() const;

protected:
    void OnCreate() override;

private:
    engine::FrameTask PostJSON(std::string url, std::string body, bool callToast);
};

}  // namespace game

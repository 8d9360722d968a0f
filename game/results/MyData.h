// The app's upload hub: the framework's hub with the end-of-run uploads of this game. A run's
// older envelope goes first (to "/gameData/add", with a message to the user), then the current
// game-data envelope (to "/game-data"). The first instance is kept; a later one removes itself.
#pragma once

#include "engine/core/Ref.h"
#include "framework/data/DataController.h"
#include "game/results/UploadEnvelopes.h"

namespace game {

class MyData : public framework::DataController {
public:
    static inline engine::Ref<MyData> myInstance;

    using framework::DataController::PushToAmazon;
    // Both envelopes of the run whose history entry was added last.
    void PushToAmazon();
    void PushToAmazonOld();

    // The identity of the current envelope, read now (a new GUID for a player ID of "na" or "").
    UploadIdentity CurrentIdentity() const;
    // The identity the last game-data envelope was sent with, for a record that goes with it.
    const UploadIdentity& LastIdentity() const { return lastIdentity; }
    // Posts one of the game's own records after a run's envelopes, through the same outbox.
    void PushRecord(const std::string& url, const std::string& text);

protected:
    void OnCreate() override;

private:
    UploadIdentity lastIdentity;
};

}  // namespace game

// The upload hub: the game's settings (identifier, name, art, store links, optional panels,
// credits) and the posts to the game-data service. The app's hub derives from it and adds the
// end-of-run pipeline. Reached through the static instance; the last one created is the hub.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace framework {

class DataController : public engine::Component {
public:
    static inline engine::Ref<DataController> instance;

    // Raised with the posted text after a game-data post has been started, and by PushData.
    static inline engine::Event<const std::string&> OnPushDataEvent;
    static inline engine::Event<> OnPushDataOldEvent;
    static inline engine::Event<> OnClassConnectedEvent;

    std::string GAME_ID;
    std::string GAME_NAME;
    std::string GAME_STICKER;  // picture under assets/
    std::string GAME_LOGO;     // picture under assets/
    std::string APPLE_LINK;
    std::string GOOGLE_LINK;
    std::string additionalSettingsPrefab;  // object template names, or ""
    std::string additionalCreditsPrefab;
    std::string howToPlayPrefab;
    std::string corvelHash;
    std::string credits;

    // The hub's GAME_ID; "" when there is no hub.
    static std::string CurrentGameID();

    // Fills the game settings from the installed deployment settings.
    void ApplySettings();

    virtual void PushToAmazon(const std::optional<std::string>& pushString);
    virtual void PushToAmazonOLD();
    void PushData(const std::string& pushString);
    void PushDataOld();
    // Tells the game-data service that this device joined the stored class.
    void ClassConnected();
    // Has the hub watch the outbox while uploads wait in it (an upload was just kept there).
    static void WatchOutbox();

protected:
    void OnCreate() override;
    // Starts the outbox's sender, which sends what waits from an earlier run and then watches the
    // outbox as long as uploads wait in it.
    void OnFirstFrame() override;

private:
    engine::TaskHandle sender;
};

}  // namespace framework

// The player's identity: device ID, class (portal) code and its date, nickname and its date,
// split-test group, kept in the preference store so that they survive restarts, plus two session
// time stamps in memory. The first instance persists for the run; later copies remove themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace framework {

class PlayerInfo : public engine::Component {
public:
    static inline engine::Ref<PlayerInfo> player;
    // Raised once the device ID is set up (the settings panel shows it).
    static inline engine::Event<> OnDeviceIdReadyEvent;

    static constexpr const char* TIME_FORMAT = "MM/dd/yyyy HH:mm:ss.fff";
    static constexpr const char* YMD_TIME_FORMAT = "yyyy/MM/dd HH:mm";
    static constexpr const char* YMD_SHORT_TIME_FORMAT = "yyyy/MM/dd HH:mm";
    static constexpr float REMINDER_STEP = 0.1f;

    std::string levelStartTime;
    std::string sessionStart;
    std::string saveFilePath;

    // Store getters: they need nothing of the instance, so they are static as well.
    static std::string GetPlayerID();
    static std::string GetClassCode();
    static std::string GetSplitTest();
    static std::string GetDeviceID();
    static std::string GetGameID();
    std::string GetLevelStart() const { return levelStartTime; }
    std::string GetSessionStart() const { return sessionStart; }
    std::string GetSavePath() const { return saveFilePath; }

    static void SetClassCode(const std::string& code);
    static void SetStudentID(const std::string& id);
    static void SetSplitTest(const std::string& splitTest);
    static void SetDeviceID(const std::string& id);
    void SetSavePath();
    void SetSessionStart();
    void SetLevelStartTime();

    void SetUpUniqueDeviceID();
    void InfoReminder();
    void DeleteCurrentUserData();
    void DeletePreferences();

    // The nickname as a file name: path separators, ".." and control characters cannot leave the
    // data folder, whatever the student typed.
    static std::string SafeFileName(const std::string& nickname);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::FrameTask Reminder();
};

}  // namespace framework

#include "game/results/UploadEnvelopes.h"

#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "game/results/MyOldData.h"
#include "game/results/MyOldData2.h"
#include "game/results/PushDataClean.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <random>

namespace game {

namespace {

struct OldPlayerData {
    std::string playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string gameData;

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("entryTime", entryTime);
        v("classCodeID", classCodeID);
        v("splitTest", splitTest);
        v("gameData", gameData);
    }
};

struct OldPushData {
    std::string table = UploadEnvelopes::TABLE;
    std::string data;

    template <class V>
    void Fields(V& v) {
        v("table", table);
        v("data", data);
    }
};

}  // namespace

std::string UploadEnvelopes::OldGameData(const ExperimentData& run, bool iatRun) {
    if (iatRun) return engine::serial::EngineJson::Write(MyOldData2(run));
    return engine::serial::EngineJson::Write(MyOldData(run));
}

std::string UploadEnvelopes::CreatePlayerData(const std::string& gameDataString, bool isTest,
                                              const UploadIdentity& identity, const std::string& entryTime) {
    OldPlayerData player;
    player.playerID = PlayerIdOrGuid(identity.playerID);
    player.entryTime = entryTime;
    player.classCodeID = identity.classCode + "&" + (isTest ? std::string("TEST") : identity.gameID);
    player.splitTest = identity.splitTest;
    player.gameData = gameDataString;
    return engine::serial::EngineJson::Write(player);
}

std::string UploadEnvelopes::CreatePushData(const std::string& playerDataString) {
    OldPushData push;
    push.data = playerDataString;
    return engine::serial::EngineJson::Write(push);
}

std::string UploadEnvelopes::CleanEnvelope(const UploadIdentity& identity, GameData gameData,
                                           const std::string& entryTime) {
    PushDataClean push;
    push.data.playerID = PlayerIdOrGuid(identity.playerID);
    push.data.entryTime = entryTime;
    push.data.classCodeID = identity.classCode + "&" + identity.gameID;
    push.data.splitTest = identity.splitTest;
    push.data.deviceID = identity.deviceID;
    push.data.gameData = std::move(gameData);
    return engine::serial::JsonFormatter::Format(push);
}

std::string UploadEnvelopes::PlayerIdOrGuid(const std::string& playerID) {
    if (playerID == "na" || playerID.empty()) return NewGuid();
    return playerID;
}

std::string UploadEnvelopes::NewGuid() {
    // Not the engine's seeded random source: a seeded run would then give every device the same
    // GUIDs.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // Version 4 (random) in the third group, variant 10xx in the fourth.
    const std::uint64_t versioned = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t varianted = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", versioned >> 32, (versioned >> 16) & 0xFFFF,
                       versioned & 0xFFFF, varianted >> 48, varianted & 0xFFFFFFFFFFFFull);
}

std::string UploadEnvelopes::EntryTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}.{:03}", local.tm_mon + 1, local.tm_mday,
                       local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, millis);
}

}  // namespace game

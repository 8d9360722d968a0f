// Fills the class named "Demo" with simulated students: the real app binary, run headless against
// this server once per student with the script DemoScript writes, a few at a time. Each student
// is a device of its own with its own data folder, so the class fills exactly as a real one does,
// through the app's own uploads. Progress is readable from another thread (the dashboard's page).
#pragma once

#include "server/store/ClassStore.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace server {

struct DemoOptions {
    std::filesystem::path app;  // the mindlab binary
    std::string serverUrl;      // "http://127.0.0.1:8787", without a trailing slash
    std::string apiKey;         // the keys the app presents, handed over in its environment
    std::string filterKey;
    int students = 12;
    int atOnce = 3;
    // The teacher whose demo class it is (the one who pressed the button); none from the command line.
    std::optional<RowId> owner;
};

class DemoClass {
public:
    static constexpr const char* NAME = "Demo";
    static constexpr const char* PREFERRED_CODE = "DEMO";
    static constexpr int DEFAULT_STUDENTS = 12;

    struct Progress {
        int students = 0;
        int done = 0;
        int failed = 0;
        bool running = false;
        std::string lastProblem;
    };

    // The class named "Demo" of `owner` (any class of that name when there is none), made (with
    // the code DEMO, or another if that is taken) when missing, as the owner's.
    static Result<ClassRecord> Find(ClassStore& store, std::int64_t now, std::optional<RowId> owner = std::nullopt);
    // The mindlab binary installed beside this server (or beside it in a build tree), if any.
    static std::optional<std::filesystem::path> AppBesideServer();

    // Runs every student and waits for all of them; a student whose run failed is counted and
    // its problem kept, the others go on.
    Status Run(ClassStore& store, const DemoOptions& options);
    Progress Now() const;

private:
    bool RunStudent(const DemoOptions& options, const ClassRecord& demo, int index, const std::filesystem::path& folder);
    void Note(bool ok, const std::string& problem);

    mutable std::mutex mutex_;
    Progress progress_;
};

}  // namespace server

// Drives Debian's Chromium, headless, over the DevTools protocol on a pipe (no port, no script
// framework): open a page, run a line of script in it to fill and send a form, read the page's
// text, and save a screenshot. Found on PATH or through MINDLAB_CHROMIUM; tests skip when absent.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace support {

class HeadlessChromium {
public:
    // Empty when no Chromium is installed.
    static std::optional<std::string> Find();
    // Where a test keeps a screenshot named `name`: the folder MINDLAB_TEST_SHOTS names, to look at,
    // or the test's temp folder.
    static std::filesystem::path ShotPath(const std::string& name);

    // `extraArguments` go on Chromium's command line (a certificate to trust, say).
    HeadlessChromium(const std::string& executable, const std::filesystem::path& profileDir, int width,
                     int height, const std::vector<std::string>& extraArguments = {});
    ~HeadlessChromium();
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    bool Started() const { return !sessionId_.empty(); }

    // Opens the address and waits for the page to finish loading.
    bool Navigate(const std::string& url);
    // Runs script that leads to a new page (a form sent) and waits for that page to load.
    bool RunAndWaitForLoad(const std::string& script);
    // The value of a script expression (a string, number or boolean), as JSON.
    nlohmann::json Evaluate(const std::string& expression);
    std::string Text();  // document.body.innerText
    std::string Url();
    // Lays the page out again for another screen size.
    void Resize(int width, int height);
    // The whole page, however long, as a PNG file.
    bool Screenshot(const std::filesystem::path& file);
    // Only the first element that matches the CSS selector, as a PNG file.
    bool ElementScreenshot(const std::string& selector, const std::filesystem::path& file);

private:
    nlohmann::json Command(const std::string& method, nlohmann::json params, bool inSession = true);
    std::optional<nlohmann::json> ReadMessage(std::chrono::steady_clock::time_point deadline);
    bool WaitForLoad(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::string pending_;
    int nextId_ = 1;
    bool loaded_ = false;
    std::string sessionId_;
    int width_;
    int height_;
};

}  // namespace support

/*
 * Drives a headless Chromium over the DevTools protocol, so tests can open pages, run script in
 * them and take pictures. The constructor forks the browser with a pipe in each direction,
 * attaches to a page and keeps the session id that later commands carry. Command sends one message
 * and reads until the answer with the same id arrives, with ReadMessage cutting the byte stream
 * into messages. Page loads are announced by events that can turn up during a command or after it,
 * so Command and WaitForLoad both set the shared loaded_ flag.
 */
#include "tests/server/dashboard/HeadlessChromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;
// Applies to each wait separately: Navigate can spend it once on the command's answer and once
// more on the load.
constexpr auto TIMEOUT = std::chrono::seconds(30);

// Collects 6 bits per character and writes a byte whenever 8 are there. For "TQ==", T is 19 and Q
// is 16, so value is 19 x 64 + 16 = 1232 with 12 bits; shifted right by 4 that gives 77, "M". The
// 4 bits left over are dropped.
std::string Base64Decode(const std::string& text) {
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const auto index = ALPHABET.find(c);
        if (index == std::string::npos) continue;  // '=' padding and line breaks
        value = (value << 6) | static_cast<unsigned>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xff);
        }
    }
    return out;
}

}  // namespace

// Pictures go to the folder named in the environment, or else to GoogleTest's temp folder. The
// folder isn't created here.
std::filesystem::path HeadlessChromium::ShotPath(const std::string& name) {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    return std::filesystem::path(dir ? dir : ::testing::TempDir()) / name;
}

std::optional<std::string> HeadlessChromium::Find() {
    // A path set in the environment wins and is returned without a check that it can be run. An
    // empty value counts as not set.
    if (const char* set = std::getenv("MINDLAB_CHROMIUM"); set && *set) return std::string(set);
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin";
    while (!rest.empty()) {
        // Takes one folder off the front each round: "/a:/b" gives "/a" and leaves "/b". The last
        // folder has no colon after it, which empties rest and ends the loop.
        const auto end = rest.find(':');
        const std::filesystem::path folder = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        for (const char* name : {"chromium", "chromium-browser"}) {
            const auto candidate = folder / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return std::nullopt;
}

// Doesn't throw when the browser can't be started or has no page to attach to: it returns early
// with sessionId_ still empty.
HeadlessChromium::HeadlessChromium(const std::string& executable, const std::filesystem::path& profileDir,
                                   int width, int height, const std::vector<std::string>& extraArguments)
    : width_(width), height_(height) {
    int down[2], up[2];
    if (pipe(down) != 0) return;
    if (pipe(up) != 0) return;
    std::vector<std::string> arguments = {
        executable,
        "--headless",
        "--remote-debugging-pipe",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        "--user-data-dir=" + profileDir.string(),
        "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
    // Chromium refuses to start as root with its sandbox on; our users are not root, so the
    // sandbox stays on for them.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    // Extra switches follow the fixed ones. The blank page comes last and gives the browser a page
    // target for the code below to attach to.
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    arguments.push_back("about:blank");
    pid_ = fork();
    if (pid_ == 0) {
        // The DevTools pipe is the child's descriptors 3 (commands in) and 4 (answers out).
        dup2(down[0], 3);
        dup2(up[1], 4);
        // Closes the original descriptors and spares 3 and 4, which now carry the pipe. If the
        // child kept its copy of down[1], it would never see the end of its own command stream.
        for (int fd : {down[0], down[1], up[0], up[1]}) {
            if (fd > 4) close(fd);
        }
        std::vector<char*> argv;
        // argv points into the strings of arguments, so that vector must stay unchanged until
        // execv.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // execv doesn't search PATH, so executable has to be a path, as Find returns. It comes
        // back only on failure.
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process at the fork.
        _exit(127);
    }
    // The parent gives up the child's ends. With up[1] still open here, reading would never report
    // end of file after the browser has gone.
    close(down[0]);
    close(up[1]);
    toBrowser_ = down[1];
    fromBrowser_ = up[0];
    if (pid_ < 0) return;

    // Sent without a session, because none exists until a page is attached.
    const nlohmann::json targets = Command("Target.getTargets", nlohmann::json::object(), false);
    std::string targetId;
    for (const auto& target : targets.value("targetInfos", nlohmann::json::array())) {
        if (target.value("type", "") == "page") targetId = target.value("targetId", "");
    }
    if (targetId.empty()) return;
    // With flatten, the page's messages travel over this same pipe and are marked with a sessionId
    // field.
    const nlohmann::json attached =
        Command("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}}, false);
    sessionId_ = attached.value("sessionId", "");
    if (sessionId_.empty()) return;
    // Load events are only sent once the Page domain is enabled; without this, every WaitForLoad
    // would run into its deadline.
    Command("Page.enable", nlohmann::json::object());
    // A scale factor of 1 makes one CSS pixel one pixel in the picture, whatever the machine's
    // display.
    Command("Emulation.setDeviceMetricsOverride",
            {{"width", width_}, {"height", height_}, {"deviceScaleFactor", 1}, {"mobile", false}});
}

HeadlessChromium::~HeadlessChromium() {
    if (pid_ > 0) {
        if (toBrowser_ >= 0) {
            // Written directly rather than through Command, which would wait for an answer. The
            // extra byte in the write is the NUL that ends the message.
            const std::string close = R"({"id":999999,"method":"Browser.close"})";
            [[maybe_unused]] auto written = write(toBrowser_, close.c_str(), close.size() + 1);
        }
        // Gives the browser 50 x 100 ms = 5 seconds to leave by itself before it is killed.
        // waitpid also collects the process, so no zombie stays behind.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            usleep(100 * 1000);
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (toBrowser_ >= 0) close(toBrowser_);
    if (fromBrowser_ >= 0) close(fromBrowser_);
}

// Works in lockstep, one command at a time, and drops messages that aren't the answer, apart from
// noting a page load. A failed write or a timeout returns null JSON, while an answer without a
// result, as DevTools sends for an error, returns an empty object.
nlohmann::json HeadlessChromium::Command(const std::string& method, nlohmann::json params, bool inSession) {
    const int id = nextId_++;
    nlohmann::json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (inSession) message["sessionId"] = sessionId_;
    const std::string text = message.dump();
    // Messages on the pipe end with a NUL byte.
    if (write(toBrowser_, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1)) return {};
    const auto deadline = Clock::now() + TIMEOUT;
    while (auto answer = ReadMessage(deadline)) {
        // The load event can arrive ahead of the answer to the command that caused it. Dropped
        // here, it would leave WaitForLoad waiting for something already past.
        if (answer->value("method", "") == "Page.loadEventFired") loaded_ = true;
        if (answer->contains("id") && (*answer)["id"] == id)
            return answer->value("result", nlohmann::json::object());
    }
    return {};
}

// One read can bring part of a message or several at once, so bytes gather in pending_ and are
// handed out up to each NUL. Returns nullopt on timeout, end of file or a read error.
std::optional<nlohmann::json> HeadlessChromium::ReadMessage(Clock::time_point deadline) {
    while (true) {
        const auto end = pending_.find('\0');
        if (end != std::string::npos) {
            const std::string text = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return nlohmann::json::parse(text, nullptr, false);
        }
        // Worked out anew each round, so a stream of small pieces can't stretch the wait beyond
        // the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd ready{fromBrowser_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        char buffer[65536];
        const ssize_t got = read(fromBrowser_, buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

// Returns at once if Command has already seen the load event.
bool HeadlessChromium::WaitForLoad(Clock::time_point deadline) {
    while (!loaded_) {
        auto message = ReadMessage(deadline);
        if (!message) return false;
        if (message->value("method", "") == "Page.loadEventFired") loaded_ = true;
    }
    return true;
}

bool HeadlessChromium::Navigate(const std::string& url) {
    // Must be cleared before the command goes out. Cleared afterwards, it could wipe out a load
    // that was noted while Command was waiting.
    loaded_ = false;
    Command("Page.navigate", {{"url", url}});
    return WaitForLoad(Clock::now() + TIMEOUT);
}

// For scripts that themselves cause a page load, such as submitting a form. If the script loads
// nothing, this waits out the timeout and returns false.
bool HeadlessChromium::RunAndWaitForLoad(const std::string& script) {
    loaded_ = false;
    Command("Runtime.evaluate", {{"expression", script}});
    return WaitForLoad(Clock::now() + TIMEOUT);
}

nlohmann::json HeadlessChromium::Evaluate(const std::string& expression) {
    // returnByValue asks for the value itself instead of a handle to an object in the browser.
    // Command has already removed the outer "result"; the inner one describes the value, so 1+1
    // arrives as {"type":"number","value":2}. An undefined result has no "value" and gives null.
    const nlohmann::json result =
        Command("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    if (!result.contains("result")) return {};
    return result["result"].value("value", nlohmann::json{});
}

std::string HeadlessChromium::Text() {
    // document.body can be null while a page is still being built, and the empty string stands in
    // for it.
    const nlohmann::json text = Evaluate("document.body ? document.body.innerText : ''");
    return text.is_string() ? text.get<std::string>() : "";
}

std::string HeadlessChromium::Url() {
    const nlohmann::json url = Evaluate("location.href");
    return url.is_string() ? url.get<std::string>() : "";
}

void HeadlessChromium::Resize(int width, int height) {
    // Kept as well as sent, because Screenshot takes its width and least height from these fields.
    width_ = width;
    height_ = height;
    Command("Emulation.setDeviceMetricsOverride",
            {{"width", width_}, {"height", height_}, {"deviceScaleFactor", 1}, {"mobile", false}});
}

bool HeadlessChromium::Screenshot(const std::filesystem::path& file) {
    const nlohmann::json height = Evaluate("Math.ceil(document.documentElement.scrollHeight)");
    // Covers the whole page but never less than the viewport: at a height of 800, a page of 2300
    // gives 2300 and one of 500 gives 800.
    const int pageHeight = height.is_number() ? std::max(height_, height.get<int>()) : height_;
    const nlohmann::json shot =
        Command("Page.captureScreenshot",
                {{"format", "png"},
                 {"captureBeyondViewport", true},
                 {"clip", {{"x", 0}, {"y", 0}, {"width", width_}, {"height", pageHeight}, {"scale", 1}}}});
    if (!shot.contains("data")) return false;
    std::ofstream out(file, std::ios::binary);
    out << Base64Decode(shot["data"].get<std::string>());
    return static_cast<bool>(out);
}

bool HeadlessChromium::ElementScreenshot(const std::string& selector, const std::filesystem::path& file) {
    // Dumping the selector as JSON gives a quoted and escaped script string, so quotes inside it
    // can't end the literal. The rectangle is relative to the viewport and the clip to the page,
    // hence the scroll offsets: a top of 100 with the page scrolled by 600 becomes 700.
    const nlohmann::json box = Evaluate("(() => { const e = document.querySelector(" + nlohmann::json(selector).dump() +
                                        "); if (!e) return ''; const r = e.getBoundingClientRect();"
                                        " return JSON.stringify([r.left + scrollX, r.top + scrollY, r.width, r.height]); })()");
    // The script returns an empty string when no element matches, so nothing is captured and no
    // file is written.
    if (!box.is_string() || box.get<std::string>().empty()) return false;
    const auto rect = nlohmann::json::parse(box.get<std::string>());
    const nlohmann::json shot = Command("Page.captureScreenshot",
                                        {{"format", "png"},
                                         {"captureBeyondViewport", true},
                                         {"clip",
                                          {{"x", rect[0]}, {"y", rect[1]}, {"width", rect[2]}, {"height", rect[3]}, {"scale", 1}}}});
    if (!shot.contains("data")) return false;
    std::ofstream out(file, std::ios::binary);
    out << Base64Decode(shot["data"].get<std::string>());
    return static_cast<bool>(out);
}

}  // namespace support

// The app in a real window on an X server of its own (Xvfb, on a display it picks itself): a Stroop
// run answered by taps, every frame that was drawn and shown in part compared, pixel for pixel,
// with the same frame drawn whole (the app's --check-partial-frames).
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

const char* XVFB = "/usr/bin/Xvfb";

// A port of 127.0.0.1 that was free a moment ago and that nobody listens on: the services fail at
// once, and nothing reaches another checkout's class server.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Xvfb writes the number of the display it took, alone on a line, to the descriptor it is given.
std::string DisplayOf(const std::filesystem::path& log) {
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return ":" + line;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

TEST(WindowFrames, AStroopRunInAWindowIsDrawnInPartWithTheWholeFramesPixels) {
    if (!std::filesystem::exists(XVFB)) GTEST_SKIP() << "no Xvfb (scripts/install-deps installs it)";
    support::TempDir folder;
    const std::filesystem::path xlog = folder.File("xvfb.log");
    support::BackgroundProcess server(XVFB, {"-displayfd", "2", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {},
                                      xlog.string());
    const std::string display = DisplayOf(xlog);
    ASSERT_FALSE(display.empty()) << "Xvfb gave no display";
    std::ofstream(folder.File("run.script")) << "frames 20\ntap //questionLater\nframes 10\ntap //quitConfirm\n"
                                                "seconds 2\ntap //mainPanel/experiment1\nseconds 1\ntap //startButton\n"
                                                "frames 3\ntap //redButton\nseconds 0.5\ntap //blueButton\nseconds 0.5\n"
                                                "tap //purpleButton\nseconds 0.5\n";
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
    std::ofstream(folder.File("closed.toml")) << "[game]\nid = \"G7\"\nname = \"mindlab\"\n[services]\n"
                                              << "class_register_url = \"" << closed << "/dev/class/register\"\n"
                                              << "game_data_host = \"" << closed << "\"\n"
                                              << "old_game_data_host = \"" << closed << "\"\n"
                                              << "language_filter_host = \"" << closed << "\"\n";
    const auto run = support::RunProcess(support::MindlabBinary(),
                                         {"--script", folder.File("run.script").string(), "--size", "1280x720",
                                          "--data-dir", folder.File("data").string(), "--config",
                                          folder.File("closed.toml").string(), "--screenshot-dir",
                                          folder.File("shots").string(), "--check-partial-frames"},
                                         {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}, {"SDL_VIDEODRIVER"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch counts;
    const std::regex line(R"(Partial frame check: (\d+) of (\d+) frames drawn in part, (\d+) of them differed)");
    ASSERT_TRUE(std::regex_search(run.err, counts, line)) << run.err;
    EXPECT_EQ(counts[3].str(), "0");
    // At least the three answers' marks, fades and next words (the start-up's slides change most of
    // the screen and are drawn whole).
    EXPECT_GE(std::stoi(counts[1].str()), 10) << run.err;
}

}  // namespace

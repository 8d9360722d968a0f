// The gallery: one script per orientation walks every screen of the app through the real binary,
// headless, saves a picture of each (to $MINDLAB_TEST_SHOTS when set) and checks on each that no
// text leaves its box or the screen and no two buttons overlap (the driver's expect-layout step).
// The class services answer by what they are sent, so that every outcome a student can meet is
// reached: a code that is found, one that is not, and one whose check never gets an answer.
#include "tests/framework/ServiceFixture.h"
#include "tests/game/scenes/ServicesByWhatIsSent.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

// From the fixtures folder's absolute path: __FILE__ is relative when ccache rewrites paths.
const std::filesystem::path SCRIPTS = std::filesystem::path(MINDLAB_FIXTURES_DIR).parent_path() / "game" / "scenes" / "gallery";

struct Orientation {
    const char* name;
    const char* script;
    const char* size;
};

class Gallery : public ::testing::TestWithParam<Orientation> {
protected:
    support::LocalHttpServer server;
    support::TempDir folder;

    void SetUp() override {
        fixture::AnswerByWhatIsSent(server);
        server.Start();
        fixture::WriteConfigFor(folder.File("gallery.toml"), server);
    }

    std::filesystem::path Shots() const {
        const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
        return (dir ? std::filesystem::path(dir) / "gallery" : folder.File("shots")) / GetParam().name;
    }
};

TEST_P(Gallery, EveryScreenIsShownTidily) {
    const Orientation o = GetParam();
    const std::filesystem::path script = SCRIPTS / o.script;
    const auto run = support::RunProcess(support::MindlabBinary(),
                                         {"--headless", "--script", script.string(), "--size", o.size, "--data-dir",
                                          folder.File("data").string(), "--config", folder.File("gallery.toml").string(),
                                          "--screenshot-dir", Shots().string(), "--seed", "5", "--check-partial-frames"},
                                         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    std::ofstream(Shots() / (std::string(o.script) + ".log")) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Every picture the script names was saved.
    std::ifstream in(script);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex shot(R"(^screenshot (\S+))", std::regex::multiline);
    for (auto it = std::sregex_iterator(source.begin(), source.end(), shot); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(std::filesystem::exists(Shots() / (*it)[1].str())) << (*it)[1].str();
}

// The portrait walk also on a phone held upright (390x844: a narrower canvas than 720x1280, where
// the trial's answer row and the designer's titles have less room between the corners).
INSTANTIATE_TEST_SUITE_P(Orientations, Gallery,
                         ::testing::Values(Orientation{"landscape", "landscape.script", "1280x720"},
                                           Orientation{"portrait", "portrait.script", "720x1280"},
                                           Orientation{"phone", "portrait.script", "390x844"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return name;
                         });

}  // namespace

// The frame audit of a run: the summary of its intervals (median, longest, frames over 1.5 nominal
// frames and the verdict on dropped frames), frames counted through the real frame loop with the
// ones drawn anew, every interval in the frame log, and runs that end with their holder.
#include "engine/core/FrameAudit.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

TEST(FrameAudit, TheSummaryLineGivesMedianLongestAndDroppedFrames) {
    struct Case {
        const char* name;
        std::vector<double> intervals;
        int rate;
        double median;
        double longest;
        std::size_t over;
        const char* line;
    };
    const Case cases[] = {
        {"steady", {16.6, 16.7, 16.8, 16.7, 16.6}, 60, 16.7, 16.8, 0,
         "Frame audit (run): 5 frames shown (2 drawn anew), median 16.70 ms, longest 16.80 ms, 0 over 25.00 ms "
         "(1.5 frames), no frames dropped"},
        {"one missed refresh", {16.7, 33.4, 16.6, 16.7}, 60, 16.7, 33.4, 1,
         "Frame audit (run): 4 frames shown (2 drawn anew), median 16.70 ms, longest 33.40 ms, 1 over 25.00 ms "
         "(1.5 frames), frames were dropped"},
        {"just under 1.5 frames is kept", {16.7, 24.9, 16.7}, 60, 16.7, 24.9, 0, nullptr},
        {"a 30 Hz target", {33.3, 33.4, 40.0}, 30, 33.4, 40.0, 0, nullptr},
        {"no frames", {}, 60, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameAuditSummary s = FrameAudit::Summarise("run", c.intervals, 2, c.rate);
        EXPECT_EQ(s.frames, c.intervals.size());
        EXPECT_DOUBLE_EQ(s.medianMs, c.median);
        EXPECT_DOUBLE_EQ(s.longestMs, c.longest);
        EXPECT_EQ(s.overThreshold, c.over);
        if (c.line) {
            EXPECT_EQ(s.Line(), c.line);
        }
    }
}

// A trial loop as an experiment runs one: it begins the run in a frame of its own, changes the
// picture every fourth frame, and ends the run in the frame of its twelfth "answer".
class AuditedLoop : public Component {
public:
    SceneObject* box = nullptr;
    FrameAuditSummary summary;

protected:
    void OnFrame() override {
        if (frame == 0) run = Engine::Current().Audit().BeginRun("visual search");
        if (frame == 12) summary = run.End();
        if (frame % 4 == 0) box->Transform().anchoredPosition.x += 10;
        ++frame;
    }

private:
    int frame = 0;
    FrameAuditRun run;
};

TEST(FrameAudit, ARunCountsEveryFrameOfTheLoopAndTheOnesDrawnAnewAndLogsEachInterval) {
    support::TempDir folder;
    testing::TestEngine test;  // 1/60 s frames
    auto display = Display::Create(test.Get());
    ASSERT_TRUE(display);
    SceneObject& canvas = test.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& box = canvas.AddChild("box");
    box.AddComponent<Image>();
    test.StepFrames(2);
    const std::string logPath = folder.File("frames.csv").string();
    ASSERT_TRUE(test->Audit().WriteIntervalsTo(logPath));

    AuditedLoop& loop = test.CreateObject("loop").AddComponent<AuditedLoop>();
    loop.box = &box;
    test.StepFrames(20);
    // Frames 0 to 11 of the loop: 0, 4 and 8 changed the picture.
    EXPECT_EQ(loop.summary.frames, 12u);
    EXPECT_EQ(loop.summary.drawn, 3u);
    EXPECT_NEAR(loop.summary.medianMs, 1000.0 / 60, 1e-3);
    EXPECT_EQ(loop.summary.overThreshold, 0u);
    EXPECT_TRUE(test.Logs().Contains("Frame audit (visual search): 12 frames shown (3 drawn anew)"));
    EXPECT_TRUE(test.Logs().Contains("no frames dropped"));

    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 13u) << "a header and one line a frame, none after the run";
    EXPECT_EQ(lines[0], "run,frame,intervalMs,drawn");
    EXPECT_EQ(lines[1], "visual search,1,16.667,1");
    EXPECT_EQ(lines[2], "visual search,2,16.667,0");
    EXPECT_EQ(lines[5], "visual search,5,16.667,1");
    EXPECT_EQ(lines[12], "visual search,12,16.667,0");
}

TEST(FrameAudit, ARunEndsWithItsHolderButNeverEndsALaterRun) {
    testing::TestEngine test;
    FrameAudit& audit = test->Audit();
    {
        FrameAuditRun abandoned = audit.BeginRun("Stroop");
        test.StepFrames(3);
    }
    EXPECT_FALSE(audit.Recording());
    EXPECT_TRUE(test.Logs().Contains("Frame audit (Stroop): 3 frames shown"));

    FrameAuditRun first = audit.BeginRun("IAT");
    FrameAuditRun second = audit.BeginRun("visual search");  // the first run ends here
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(first.End().run.empty()) << "an ended run ends nothing more";
    EXPECT_TRUE(second.IsOpen());
    test.StepFrames(2);
    EXPECT_EQ(second.End().frames, 2u);
}

}  // namespace
}  // namespace engine

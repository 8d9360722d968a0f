// The frame audit of a run: loop passes and presents counted apart, the pacing of the passes that
// came at the frame rate, present times, and the stimulus onset latency from the start of the
// frame that changed the stimulus to the end of the present that showed it; the summary line and
// its verdicts; passes counted through the real frame loop with every one in the frame log; and
// runs that end with their holder.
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

TEST(FrameAudit, TheSummaryLineGivesPacingPresentsAndOnsetsWithTheirVerdicts) {
    struct Case {
        const char* name;
        FrameAuditRecord record;
        int rate;
        const char* line;
    };
    const Case cases[] = {
        {"steady, every onset in time",
         {6, {16.6, 16.7, 16.8, 16.7, 16.6}, {2.0, 3.0, 2.5}, {3.1, 4.0, 2.9}, 0},
         60,
         "Frame audit (run): 6 loop passes (5 at the frame rate), 3 presents; at the frame rate median 16.70 ms, "
         "longest 16.80 ms, 0 over 25.00 ms (1.5 frames), no frames dropped; present median 2.50 ms, longest "
         "3.00 ms; stimulus onset median 3.10 ms, longest 4.00 ms over 3 stimuli, each within one frame (16.67 ms)"},
        {"a missed refresh and a late onset",
         {4, {16.7, 33.4, 16.6, 16.7}, {2.0, 18.0}, {3.0, 20.5}, 0},
         60,
         "Frame audit (run): 4 loop passes (4 at the frame rate), 2 presents; at the frame rate median 16.70 ms, "
         "longest 33.40 ms, 1 over 25.00 ms (1.5 frames), frames were dropped; present median 10.00 ms, longest "
         "18.00 ms; stimulus onset median 11.75 ms, longest 20.50 ms over 2 stimuli, 1 onsets took longer than one "
         "frame (16.67 ms)"},
        {"a sleeping loop and a stimulus never shown",
         {3, {}, {}, {}, 1},
         30,
         "Frame audit (run): 3 loop passes (0 at the frame rate), 0 presents; at the frame rate median 0.00 ms, "
         "longest 0.00 ms, 0 over 50.00 ms (1.5 frames), no frames dropped; present median 0.00 ms, longest "
         "0.00 ms; no stimulus onset presented, 1 stimuli never presented"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameAuditSummary::Of("run", c.record, c.rate).Line(), c.line);
    }
}

TEST(FrameAudit, AnOnsetRunsFromTheStartOfItsFrameToTheEndOfThePresentThatShowsIt) {
    testing::TestEngine test;
    FrameAudit audit;
    FrameAuditRun run = audit.BeginRun("Stroop");
    // Frame at 1.000 s: the word changes and is presented 3 ms after the frame began.
    audit.FrameStarted(1.000, 0.0167, true);
    audit.StimulusShown();
    audit.PresentStarted(1.001);
    audit.PresentEnded(1.003);
    // Frame at 1.500 s (after a sleep): a stimulus whose frame draws nothing waits for the next
    // present, 20 ms after its frame began: later than one frame.
    audit.FrameStarted(1.500, 0.497, false);
    audit.StimulusShown();
    audit.FrameStarted(1.5167, 0.0167, true);
    audit.PresentStarted(1.517);
    audit.PresentEnded(1.520);
    // A stimulus replaced before anything presented it was never on screen.
    audit.FrameStarted(1.600, 0.0833, false);
    audit.StimulusShown();
    audit.FrameStarted(1.700, 0.100, false);
    audit.StimulusShown();
    audit.FrameStarted(1.800, 0.100, false);
    const FrameAuditSummary s = run.End();
    EXPECT_EQ(s.passes, 6u) << "the frame the run began in counts too";
    EXPECT_EQ(s.paced, 2u);
    EXPECT_EQ(s.presents, 2u);
    EXPECT_EQ(s.onsets, 2u);
    EXPECT_NEAR(s.onsetMedianMs, 11.5, 1e-6);
    EXPECT_NEAR(s.onsetLongestMs, 20.0, 1e-6);
    EXPECT_NEAR(s.presentLongestMs, 3.0, 1e-6);
    EXPECT_EQ(s.onsetsOverFrame, 1u);
    EXPECT_EQ(s.onsetsNotShown, 2u) << "the replaced one and the one open at the end";
    EXPECT_NE(s.Line().find("1 onsets took longer than one frame"), std::string::npos);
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
        if (frame % 4 == 0) {
            box->Transform().anchoredPosition.x += 10;
            if (frame < 12) Engine::Current().Audit().StimulusShown();
        }
        ++frame;
    }

private:
    int frame = 0;
    FrameAuditRun run;
};

TEST(FrameAudit, ARunCountsEveryPassOfTheLoopAndItsPresentsAndLogsEachPassWithItsOnsets) {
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
    // Frames 0 to 11 of the loop: 0, 4 and 8 changed the picture, each a stimulus.
    EXPECT_EQ(loop.summary.passes, 12u);
    EXPECT_EQ(loop.summary.presents, 3u);
    EXPECT_EQ(loop.summary.onsets, 3u);
    EXPECT_GT(loop.summary.onsetMedianMs, 0);
    EXPECT_GE(loop.summary.onsetLongestMs, loop.summary.presentLongestMs);
    // The frame after each present is asked for at once: those three passes are at the frame rate.
    EXPECT_EQ(loop.summary.paced, 3u);
    EXPECT_NEAR(loop.summary.medianMs, 1000.0 / 60, 1e-3);
    EXPECT_TRUE(test.Logs().Contains("Frame audit (visual search): 12 loop passes (3 at the frame rate), 3 presents"));
    EXPECT_TRUE(test.Logs().Contains("over 3 stimuli"));

    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 13u) << "a header and one line a pass, none after the run";
    EXPECT_EQ(lines[0], "run,frame,intervalMs,paced,drawn,presentMs,onset,onsetLatencyMs");
    // An onset frame: drawn, with its present time and its onset latency; it asked for the next
    // frame at once (a changed picture does), so its length counts as paced.
    EXPECT_TRUE(lines[1].starts_with("visual search,1,16.667,1,1,")) << lines[1];
    EXPECT_NE(lines[1].find(",1,"), std::string::npos);
    EXPECT_FALSE(lines[1].ends_with(",")) << "the latency is written: " << lines[1];
    EXPECT_EQ(lines[2], "visual search,2,16.667,0,0,,0,") << "drew nothing and asked for nothing";
    EXPECT_EQ(lines[3], "visual search,3,16.667,0,0,,0,");
    EXPECT_TRUE(lines[5].starts_with("visual search,5,16.667,1,1,")) << lines[5];
    EXPECT_EQ(lines[12], "visual search,12,16.667,0,0,,0,");
}

TEST(FrameAudit, ARunEndsWithItsHolderButNeverEndsALaterRun) {
    testing::TestEngine test;
    FrameAudit& audit = test->Audit();
    {
        FrameAuditRun abandoned = audit.BeginRun("Stroop");
        test.StepFrames(3);
    }
    EXPECT_FALSE(audit.Recording());
    EXPECT_TRUE(test.Logs().Contains("Frame audit (Stroop): 3 loop passes"));

    FrameAuditRun first = audit.BeginRun("IAT");
    FrameAuditRun second = audit.BeginRun("visual search");  // the first run ends here
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(first.End().run.empty()) << "an ended run ends nothing more";
    EXPECT_TRUE(second.IsOpen());
    test.StepFrames(2);
    EXPECT_EQ(second.End().passes, 2u);
}

}  // namespace
}  // namespace engine

/*
 * Checks the two quality levels and the render settings behind them, by calling the settings
 * object and watching the events it raises. The fixture starts an engine, takes the current
 * settings and records both events in vectors, so a test acts and then compares the resulting
 * state with what was recorded. Each fixture test gets its own engine and vectors, and so begins
 * at High with nothing recorded. The last test makes its engines by hand, because one has to end
 * before the next begins.
 */
#include "engine/quality/QualitySettings.h"

#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using engine::testing::TestEngine;

namespace {

class QualitySettingsTest : public ::testing::Test {
protected:
    TestEngine engine;
    // Members are built in declaration order, so the engine is already running when Current() is
    // called here.
    QualitySettings& quality = QualitySettings::Current();
    std::vector<int> levels;
    std::vector<RenderSettings> configurations;
    // Both connections are declared after the vectors their callbacks write to. The vectors
    // therefore exist before an event can arrive, and since destruction runs backwards, they also
    // outlive the connections.
    Event<int>::Connection levelConnection = quality.qualityLevelChanged.Connect([this](int l) { levels.push_back(l); });
    Event<const RenderSettings&>::Connection settingsConnection =
        quality.renderSettingsChanged.Connect([this](const RenderSettings& s) { configurations.push_back(s); });
};

TEST_F(QualitySettingsTest, TwoNamedLevelsStartingHighWithItsConfiguration) {
    EXPECT_EQ(quality.LevelCount(), 2);
    EXPECT_EQ(quality.Names(), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(quality.Name(QualitySettings::LOW), "Low");
    EXPECT_EQ(quality.Name(QualitySettings::HIGH), "High");
    EXPECT_EQ(quality.Name(2), "");
    EXPECT_EQ(quality.QualityLevel(), QualitySettings::HIGH);
    EXPECT_EQ(quality.ActiveRenderSettings(), QualitySettings::LevelRenderSettings(QualitySettings::HIGH));
    EXPECT_FALSE(quality.HasDeferredChanges());
}

TEST_F(QualitySettingsTest, LowIsCheaperThanHighInEveryRespect) {
    RenderSettings low = QualitySettings::LevelRenderSettings(QualitySettings::LOW);
    RenderSettings high = QualitySettings::LevelRenderSettings(QualitySettings::HIGH);
    EXPECT_FALSE(low.blur);
    EXPECT_FALSE(low.softShadows);
    EXPECT_FALSE(low.polygonAntialiasing);
    EXPECT_LT(low.textureScale, high.textureScale);
    EXPECT_TRUE(high.blur && high.softShadows && high.polygonAntialiasing);
    EXPECT_FLOAT_EQ(high.textureScale, 1);
}

TEST_F(QualitySettingsTest, SwitchingWithTheExpensiveChangesAppliesTheWholeConfiguration) {
    ASSERT_TRUE(quality.SetQualityLevel(QualitySettings::LOW, ExpensiveChanges::Apply));
    EXPECT_EQ(quality.QualityLevel(), QualitySettings::LOW);
    EXPECT_EQ(quality.ActiveRenderSettings(), QualitySettings::LevelRenderSettings(QualitySettings::LOW));
    EXPECT_FALSE(quality.HasDeferredChanges());
    EXPECT_EQ(levels, (std::vector<int>{0}));
    // Four fields differ between the levels, yet one switch raises a single settings event that
    // carries the finished configuration.
    ASSERT_EQ(configurations.size(), 1u);
    EXPECT_EQ(configurations[0], QualitySettings::LevelRenderSettings(QualitySettings::LOW));
    EXPECT_TRUE(engine.Logs().Contains("Quality level 0 (Low)"));
}

TEST_F(QualitySettingsTest, SwitchingWithoutThemChangesBlurAndShadowsAndLeavesTheRestForLater) {
    ASSERT_TRUE(quality.SetQualityLevel(QualitySettings::LOW, ExpensiveChanges::Defer));
    const RenderSettings& now = quality.ActiveRenderSettings();
    EXPECT_FALSE(now.blur);
    EXPECT_FALSE(now.softShadows);
    // Polygon antialiasing and texture scale are the expensive part. They keep their High values
    // here, although the level already reads as Low.
    EXPECT_TRUE(now.polygonAntialiasing);
    EXPECT_FLOAT_EQ(now.textureScale, 1);
    EXPECT_TRUE(quality.HasDeferredChanges());
    EXPECT_EQ(levels, (std::vector<int>{0}));

    quality.ApplyDeferredChanges();
    EXPECT_EQ(quality.ActiveRenderSettings(), QualitySettings::LevelRenderSettings(QualitySettings::LOW));
    EXPECT_FALSE(quality.HasDeferredChanges());
    // The switch raised the first settings event and applying the remainder raised the second.
    EXPECT_EQ(configurations.size(), 2u);

    // The same level again with the expensive changes completes a deferred switch, with no level event.
    quality.SetQualityLevel(QualitySettings::HIGH, ExpensiveChanges::Defer);
    quality.SetQualityLevel(QualitySettings::HIGH, ExpensiveChanges::Apply);
    EXPECT_EQ(quality.ActiveRenderSettings(), QualitySettings::LevelRenderSettings(QualitySettings::HIGH));
    // Going back to High adds a single 1, raised by the deferring call. The applying call finds
    // the level already at High.
    EXPECT_EQ(levels, (std::vector<int>{0, 1}));
}

// The engine starts at High, so both calls ask for what is already in force and neither listener
// may hear of it.
TEST_F(QualitySettingsTest, NothingIsRaisedWhenNothingChanges) {
    quality.SetQualityLevel(QualitySettings::HIGH, ExpensiveChanges::Apply);
    quality.SetRenderSettings(QualitySettings::LevelRenderSettings(QualitySettings::HIGH));
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(configurations.empty());
}

TEST_F(QualitySettingsTest, AConfigurationCanBeSetApartFromTheLevel) {
    quality.SetRenderSettings(QualitySettings::LevelRenderSettings(QualitySettings::LOW));
    // Setting a configuration directly leaves the level alone, so the level by itself does not
    // tell which settings are active.
    EXPECT_EQ(quality.QualityLevel(), QualitySettings::HIGH);
    EXPECT_EQ(quality.ActiveRenderSettings(), QualitySettings::LevelRenderSettings(QualitySettings::LOW));
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(configurations.size(), 1u);
}

TEST_F(QualitySettingsTest, BadValuesAreRefusedOrBroughtIntoRange) {
    // Valid levels are 0 and 1, so these are one below the range, the first one past it and one
    // far beyond. A refused level leaves the current one in place.
    for (int level : {-1, 2, 100}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(quality.SetQualityLevel(level, ExpensiveChanges::Apply));
        EXPECT_EQ(quality.QualityLevel(), QualitySettings::HIGH);
    }
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "There is no quality level 2"));
    EXPECT_TRUE(levels.empty());

    struct Case {
        float given;
        float used;
    };
    // Zero and negative scales rise to 0.125, 4 drops to 1, and 0.5 is kept. NAN needs its own
    // case because every ordered comparison with it is false, so a plain clamp could let it
    // through; it has to become 1.
    for (Case c : {Case{0.0f, 0.125f}, Case{-1.0f, 0.125f}, Case{4.0f, 1.0f}, Case{NAN, 1.0f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.given);
        RenderSettings settings;
        settings.textureScale = c.given;
        quality.SetRenderSettings(settings);
        EXPECT_FLOAT_EQ(quality.ActiveRenderSettings().textureScale, c.used);
    }
}

TEST(QualitySettingsEngineTest, ANewEngineStartsAtHighAgain) {
    {
        TestEngine first;
        QualitySettings::Current().SetQualityLevel(QualitySettings::LOW, ExpensiveChanges::Apply);
        EXPECT_EQ(QualitySettings::Current().QualityLevel(), QualitySettings::LOW);
    }
    // The first engine is gone by now, so this shows that the Low level set under it does not
    // carry over.
    TestEngine second;
    EXPECT_EQ(QualitySettings::Current().QualityLevel(), QualitySettings::HIGH);
    EXPECT_EQ(QualitySettings::Current().ActiveRenderSettings(),
              QualitySettings::LevelRenderSettings(QualitySettings::HIGH));
}

}  // namespace

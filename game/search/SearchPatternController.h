// The model of the visual search experiment: the kind of search and the stage of its design, the
// saved designs and their file, the current design's name and number of trials, and the set-size
// schedule that tells each trial how many symbols to show. The designer's forward button walks
// the design stages; the last one starts the run.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/search/saved/GrowableList.h"
#include "game/search/saved/SavedExperiments.h"
#include "wire/SearchEnums.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SearchTrialController;

// A text of the design screens that follows the design stage (the title and the instruction
// line); UpdateTitles refreshes every one below the controller.
class StageText : public engine::Component {
public:
    virtual void RefreshForStage() = 0;
};

class SearchPatternController : public engine::Component {
public:
    static constexpr const char* GAME_IDENTIFIER = "E1";
    static constexpr const char* SCENE_NAME = "PatternRecognition";

    static engine::Ref<SearchPatternController> instance;

    GrowableList<ShapePatternExperiment> shapeExperiments;
    GrowableList<AlphaPatternExperiment> alphaExperiments;
    std::string curExpName = "An Experiment";
    std::string experiment = GAME_IDENTIFIER;
    int numTrials = 20;
    bool usingDefaults = false;
    engine::Ref<engine::SceneObject> selectTarget;
    engine::Ref<engine::SceneObject> gamePanel;
    engine::Ref<engine::SceneObject> trials;
    engine::Ref<engine::SceneObject> resultPanel;
    engine::Ref<engine::SceneObject> image;
    engine::Ref<engine::SceneObject> trialsText;
    engine::Color buttonHighlightColour{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Color normButtonColour = engine::Color::White();
    std::vector<int> numObjects{4, 8, 16, 32};

    // Number of symbols of the trial with this zero-based index: the schedule's first four entries
    // in order, then an entry drawn at random on every call.
    int ReturnNumObjects(int curTrial) const;

    void SelectPatternType(PatternType pattern);
    PatternType ReturnCurrentPattern() const { return curPattern; }
    // The trial controller of the current kind of search (shapes or letters and digits), if any.
    SearchTrialController* CurrentTrialController() const;
    SPExperimentStage ReturnCurrentStage() const { return curStage; }
    void SetCurrentStage(SPExperimentStage stage) { curStage = stage; }
    void UpdateTitles();
    // The designer's forward button.
    void SelectDistractors();
    void ResetExperiment();

    void SaveShapeExperiment(const ShapeTarget& curTarget, const ShapeTarget& distractor, int trialCount);
    void SaveAlphaExperiment(char16_t tar, std::u16string_view dis, int trialCount);
    // Both return false when the file could not be written or read; the lists are then unchanged.
    bool SaveExperiments();
    bool LoadExperiments();
    std::string FilePath() const;

    static engine::Color ReturnColour(std::span<const float> arr);
    static ColourArray ReturnColourArray(const engine::Color& col);

    void SetDefaultExperiment(std::string_view target, std::string_view distractor, int trialCount);

protected:
    void OnCreate() override;

private:
    PatternType curPattern = PatternType::Alphanumeric;
    SPExperimentStage curStage = SPExperimentStage::SymbolSelect;

    void ShowTrialsScreen(const char* kindLabel);
};

}  // namespace game

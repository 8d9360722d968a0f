// The results of the IAT: the D score with two decimals and its markers on a scale of 19
// positions, whose two ends name the pairing that was easier and whose middle says "Little or no
// difference", a kind note on what the test measures, and a details view for the teacher.
#include "engine/ui/Button.h"
#include "engine/ui/KeepUncovered.h"
#include "engine/ui/Image.h"
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IatDetailsPanel.h"
#include "game/iat/IatSetup.h"
#include "game/scenes/iat/IatScreens.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/OrientationBox.h"
#include "game/scenes/kit/UnsavedRunNote.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/SceneLinks.h"

namespace game::scenes::iat {

using engine::SceneObject;
using engine::TextAnchor;

namespace {

// The centre of a marker's slot as a fraction of the scale's width. With 19 markers, 0 gives about
// 0.026, 9 gives 0.5 and 18 gives about 0.974; the added half keeps the outermost slots inside the
// scale.
float SlotX(int marker) { return (static_cast<float>(marker) + 0.5f) / DisplayIAResults::MARKERS; }

// Both anchors are the same point, so size is the object's own size and does not stretch with the
// scale, while its position still follows the scale's width. The height 0.62 is the one the track
// uses, which puts dots and lines on it.
SceneObject& AtSlot(SceneObject& scale, const std::string& name, int marker, engine::Vec2 size) {
    SceneObject& object = scale.AddChild(name);
    object.Transform().SetAnchors({SlotX(marker), 0.62f}, {SlotX(marker), 0.62f});
    object.Transform().sizeDelta = size;
    return object;
}

void Scale(SceneObject& results, DisplayIAResults& display, IatSetup& setup) {
    SceneObject& scale = Area(results, "scale");
    scale.AddComponent<engine::KeepUncovered>();
    Orient(scale, {0.06f, 0.36f, 0.94f, 0.58f}, {0.04f, 0.42f, 0.96f, 0.58f});
    // Runs from the centre of the first slot to the centre of the last, not to the edges of the
    // scale. Its lower and upper anchors are equal, so its thickness comes from the offsets alone:
    // from -2 to 2, four units.
    SceneObject& track = Area(scale, "track", {SlotX(0), 0.62f, SlotX(DisplayIAResults::MARKERS - 1), 0.62f});
    track.Transform().SetOffsetMin({0, -2});
    track.Transform().SetOffsetMax({0, 2});
    Fill(track, Palette::quiet).SetRaycastTarget(false);
    for (int i = 0; i < DisplayIAResults::MARKERS; ++i) {
        SceneObject& slot = AtSlot(scale, "slot" + std::to_string(i), i, {12, 12});
        engine::Image& dot = Fill(slot, i == DisplayIAResults::CENTRE_MARKER ? Palette::muted : Palette::quiet);
        dot.shape = engine::ImageShape::Ellipse;
        dot.SetRaycastTarget(false);
    }
    // A second loop, so that the lines follow all dots among the siblings and are drawn over them;
    // in one shared loop, the dot of slot i + 1 would come after the line of slot i.
    for (int i = 0; i < DisplayIAResults::MARKERS; ++i) {
        SceneObject& marker = AtSlot(scale, "lines" + std::to_string(i), i, {18, 56});
        Fill(marker, Palette::primary, 9).SetRaycastTarget(false);
        // Appended in ascending order to a list that starts empty, so that the index in
        // display.lines is also the slot's number.
        display.lines.emplace_back(&marker);
    }
    setup.scaleLeft = &Fit(Label(scale, "scaleLeft", {0, 0, 0.3f, 0.42f}, "", 17, TextAnchor::UpperLeft, Palette::ink, true), 14);
    // With the centre at 0.5 this label spans 0.36 to 0.64, which leaves a gap of 0.06 to each end
    // label.
    Fit(Label(scale, "scaleMiddle", {SlotX(DisplayIAResults::CENTRE_MARKER) - 0.14f, 0, SlotX(DisplayIAResults::CENTRE_MARKER) + 0.14f, 0.42f},
              "Little or no difference", 17, TextAnchor::UpperCenter, Palette::ink, true),
        14);
    setup.scaleRight =
        &Fit(Label(scale, "scaleRight", {0.7f, 0, 1, 0.42f}, "", 17, TextAnchor::UpperRight, Palette::ink, true), 14);
}

SceneObject& Cell(SceneObject& row, const std::string& name, Box box, const std::string& text, TextAnchor anchor,
                  bool bold = false) {
    return Fit(Label(row, name, box, text, 17, anchor, Palette::ink, bold), 14).Object();
}

// Builds the details screen with blank cells and notes, and stores their text components in the
// IatDetailsPanel so that they can be filled later. The results screen has to exist first, because
// the back button holds on to it.
void DetailsView(SceneObject& canvas, SceneObject& results) {
    SceneObject& details = Screen(canvas, "detailsPanel");
    auto& panel = details.AddComponent<IatDetailsPanel>();
    Fit(Label(details, "title", {0.15f, 0.86f, 0.85f, 0.97f}, "Details for the teacher", 40, TextAnchor::MiddleCenter,
              Palette::ink, true),
        28);
    SceneObject& table = Area(details, "table");
    Orient(table, {0.06f, 0.44f, 0.94f, 0.84f}, {0.04f, 0.52f, 0.96f, 0.84f});
    Fill(table, Palette::paper, 16);
    // The header and the rows use the same four column boxes, each starting where the one before
    // ends, so a changed edge must be changed in both neighbours.
    constexpr Box PAIRING{0.03f, 0, 0.55f, 1}, MEAN{0.55f, 0, 0.72f, 1}, ERRORS{0.72f, 0, 0.86f, 1}, SLOW{0.86f, 0, 0.97f, 1};
    SceneObject& head = Area(table, "head", {0, 0.8f, 1, 1});
    Cell(head, "pairing", PAIRING, "Pairing", TextAnchor::MiddleLeft, true);
    Cell(head, "mean", MEAN, "Mean time", TextAnchor::MiddleRight, true);
    Cell(head, "errors", ERRORS, "Errors", TextAnchor::MiddleRight, true);
    Cell(head, "slow", SLOW, "Slow", TextAnchor::MiddleRight, true);
    for (std::size_t i = 0; i < panel.rows.size(); ++i) {
        // The header takes the top fifth and each row the next fifth down: row 0 spans 0.6 to 0.8,
        // row 3 spans 0 to 0.2. A fifth row would fall below the table.
        const float top = 0.8f - 0.2f * static_cast<float>(i);
        SceneObject& row = Area(table, "row" + std::to_string(i), {0, top - 0.2f, 1, top});
        DetailsRow& cells = panel.rows[i];
        cells.pairing = Cell(row, "pairing", PAIRING, "", TextAnchor::MiddleLeft).GetComponent<engine::Text>();
        cells.mean = Cell(row, "mean", MEAN, "", TextAnchor::MiddleRight).GetComponent<engine::Text>();
        cells.errors = Cell(row, "errors", ERRORS, "", TextAnchor::MiddleRight).GetComponent<engine::Text>();
        cells.slow = Cell(row, "slow", SLOW, "", TextAnchor::MiddleRight).GetComponent<engine::Text>();
    }
    SceneObject& notes = Area(details, "notes");
    Orient(notes, {0.06f, 0.17f, 0.94f, 0.43f}, {0.04f, 0.22f, 0.96f, 0.51f});
    panel.appScore = &Fit(Label(notes, "appScore", {0, 0.68f, 1, 1}, "", 17, TextAnchor::MiddleLeft, Palette::ink), 14);
    panel.standardScore = &Fit(Label(notes, "standardScore", {0, 0.36f, 1, 0.66f}, "", 17, TextAnchor::MiddleLeft, Palette::ink), 14);
    panel.warning = &Fit(Label(notes, "warning", {0, 0, 1, 0.34f}, "", 17, TextAnchor::MiddleLeft, Palette::warning, true), 14);
    // The click comes after this function has returned, so the handler keeps Refs and tests each
    // before use.
    engine::Ref<SceneObject> self(&details);
    engine::Ref<SceneObject> back(&results);
    engine::Button& toScore = AddButton(details, "detailsBack", {}, "Back to the score", ButtonStyle::Primary, [self, back] {
        if (self) self->SetActive(false);
        if (back) back->SetActive(true);
    });
    // Return and Escape lead back to the score here, while on the score screen the same keys open
    // the menu.
    PressOnKey(toScore, engine::Key::Return);
    PressOnKey(toScore, engine::Key::Escape);
    Orient(toScore.Object(),
           {0.72f, 0.02f, 0.98f, 0.12f}, {0.2f, 0.12f, 0.8f, 0.19f}, 4);
    details.SetActive(false);
}

}  // namespace

// Builds the score screen and the details screen, and leaves both hidden. The display receives the
// panel, the word label and the marker lines; the setup receives the two end labels, which are
// blank until their text is set.
void BuildResultsPanel(SceneObject& canvas, DisplayIAResults& display, IatSetup& setup) {
    SceneObject& results = Screen(canvas, "resultsPanel");
    SceneObject& heading = Area(results, "heading");
    Orient(heading, {0.05f, 0.62f, 0.95f, 0.97f}, {0.05f, 0.62f, 0.95f, 0.88f});
    Fit(Label(heading, "title", {0, 0.72f, 1, 1}, "Your result", 40, TextAnchor::MiddleCenter, Palette::ink, true), 28);
    Label(heading, "scoreCaption", {0, 0.52f, 1, 0.7f}, "D score", 22, TextAnchor::MiddleCenter, Palette::muted);
    display.word = &Fit(Label(heading, "word", {0, 0.06f, 1, 0.5f}, "", 40, TextAnchor::MiddleCenter, Palette::ink, true), 22);
    Scale(results, display, setup);
    SceneObject& note = Area(results, "note");
    // The parts are stacked without overlap in both layouts: the heading starts at 0.62, the scale
    // ends at 0.58 and starts at 0.36 or 0.42, and this note ends at 0.34 or 0.4. Moving one means
    // checking its neighbours in both boxes.
    Orient(note, {0.12f, 0.19f, 0.88f, 0.34f}, {0.06f, 0.24f, 0.94f, 0.4f});
    Fit(Label(note, "text", {},
              "This test measures how fast you sorted words today, not what you believe. A score near 0 means both "
              "pairings were about as easy; scores change from one day to the next.",
              22, TextAnchor::MiddleCenter, Palette::muted),
        17);
    engine::Ref<SceneObject> self(&results);
    DetailsView(canvas, results);
    // Looked up by the name DetailsView gives its screen, so this line must come after that call
    // and the two names must stay the same.
    engine::Ref<SceneObject> details(canvas.FindChild("detailsPanel"));
    // Both clear of the bottom centre, where the upload's toast shows for a while.
    Orient(AddButton(results, "detailsButton", {}, "Details", ButtonStyle::Secondary,
                     [self, details] {
                         if (details) details->SetActive(true);
                         if (self) self->SetActive(false);
                     })
               .Object(),
           {0.02f, 0.02f, 0.28f, 0.12f}, {0.05f, 0.12f, 0.45f, 0.19f}, 4);
    engine::Button& backToMenu = AddButton(results, "backToMenu", {}, "Back to the menu", ButtonStyle::Primary, OpenMenuScene);
    PressOnKey(backToMenu, engine::Key::Return);
    PressOnKey(backToMenu, engine::Key::Escape);
    Orient(backToMenu.Object(),
           {0.72f, 0.02f, 0.98f, 0.12f}, {0.55f, 0.12f, 0.95f, 0.19f}, 4);
    // Fits between the two buttons in the first layout, 0.3 to 0.7 against their edges at 0.28 and
    // 0.72, and below them in the second, where it ends at 0.11 and they start at 0.12.
    AddUnsavedRunNote(results, {0.3f, 0.02f, 0.7f, 0.12f}, {0.05f, 0.02f, 0.95f, 0.11f});
    display.resultsPanel = &results;
    results.SetActive(false);
}

}  // namespace game::scenes::iat

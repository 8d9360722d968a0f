/*
 * Edits one line of UTF-8 text held as bytes, with a caret counted in characters; ByteOffset turns
 * the one into the other before the text is cut or inserted into. Focus normally comes and goes
 * through the input router, which keystrokes need before OnKeyboard acts on them. Edits end in
 * Changed, which refreshes the text widget and placeholder before listeners hear of it. The caret
 * and the selection are drawn over the text widget from the same font measurements.
 */
#include "engine/ui/InputField.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float CARET_BLINK_SECONDS = 0.5f;
constexpr float CARET_WIDTH = 2;
// A light wash over the selected text, dark text still readable through it.
constexpr Color SELECTION_COLOUR{0.35f, 0.6f, 0.95f, 0.35f};

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int InputField::CharacterCount() const {
    int count = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

// The byte where the character with this index starts, or the text's end when there are fewer. In
// "aéb" é takes two bytes, so index 2 gives byte 3.
std::size_t InputField::ByteOffset(int characters) const {
    std::size_t i = 0;
    int seen = 0;
    while (i < text.size()) {
        if (!IsContinuationByte(text[i])) {
            if (seen == characters) return i;
            ++seen;
        }
        ++i;
    }
    return text.size();
}

void InputField::SetText(std::string value) {
    // Must come before the move below, which may empty value.
    bool changed = value != text;
    SetTextWithoutNotify(std::move(value));
    if (changed) onValueChanged.Raise(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    // Whole characters only: a limit never cuts a character in half.
    std::string clean;
    for (const std::string& character : SplitUtf8(value)) {
        if (character == "\n" || character == "\r") continue;
        clean += character;
    }
    text = std::move(clean);
    if (characterLimit > 0 && CharacterCount() > characterLimit) text.resize(ByteOffset(characterLimit));
    // The old caret could lie past the end of the new text, so it goes to the end.
    caret = CharacterCount();
    UpdateVisuals();
}

void InputField::SetTextComponent(Text* component) {
    textComponent = component;
    if (component) component->richText = false;
    UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder = graphic;
    UpdateVisuals();
}

Text* InputField::TextComponent() const { return textComponent.Get(); }

void InputField::UpdateVisuals() {
    if (Text* shown = textComponent.Get()) shown->SetText(text);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::Changed(bool notify) {
    UpdateVisuals();
    if (notify) onValueChanged.Raise(text);
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    // The router keeps track of the one focused handler, so it is asked first; without a router
    // the field focuses itself.
    if (InputRouter* router = InputRouter::Current()) router->SetFocus(this);
    else if (!focused) OnFocusGained();
}

void InputField::EndEdit() {
    if (!focused) return;
    InputRouter* router = InputRouter::Current();
    if (router && router->Focused() == this) router->SetFocus(nullptr);
    else OnFocusLost();
}

void InputField::OnFocusGained() {
    if (!IsInteractable()) return;
    focused = true;
    caret = CharacterCount();
    RestartBlink();
}

void InputField::SelectAll() {
    if (!IsInteractable()) return;
    if (!focused) Focus();
    // Cancels the focus attempt left over from OnEnable, which OnFrame would otherwise make.
    focusWhenShown = false;
    allSelected = !text.empty();
    caret = CharacterCount();
}

double InputField::Now() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Time().RealtimeExact() : 0;
}

// The caret shows at once when the focus comes and after every keystroke, then blinks.
void InputField::RestartBlink() { blinkStart = Now(); }

bool InputField::CaretShown() const {
    // One cycle lasts a second, shown in its first half: 1.3 s after the start the remainder is
    // 0.3 and the caret shows, at 1.7 s it is 0.7 and hidden.
    return focused && std::fmod(Now() - blinkStart, 2.0 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
}

void InputField::OnFocusLost() {
    // Together with clearing the flag before the event, this keeps onEndEdit to one raise per
    // edit, even if a listener calls EndEdit again.
    if (!focused) return;
    focused = false;
    allSelected = false;
    onEndEdit.Raise(text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    focusWhenShown = true;
}

// Settled a frame after the panel opened rather than in OnEnable, so that a field built inside a
// panel that is hidden at once, or a second field of the same panel, does not take the focus.
void InputField::OnFrame() {
    Selectable::OnFrame();
    // The flag is cleared whatever follows, so each enabling gives one attempt and a field that
    // finds another focused does not try again later.
    if (!std::exchange(focusWhenShown, false)) return;
    InputRouter* router = InputRouter::Current();
    if (router && router->HasKeyboard() && !router->Focused()) Focus();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hiding a field in the middle of an edit still raises onEndEdit with the text so far.
    EndEdit();
}

void InputField::OnKeyboard(const KeyboardEvent& event) {
    if (!focused || !IsInteractable()) return;
    RestartBlink();
    // Every key ends the selection, but text, Backspace and Delete also clear the text first.
    // Other keys go on to the switch with the text untouched.
    const bool replacing = std::exchange(allSelected, false);
    if (replacing && (event.isText || event.key == Key::Backspace || event.key == Key::Delete)) {
        text.clear();
        caret = 0;
        // Clearing was the whole job of Backspace or Delete here.
        if (!event.isText) {
            Changed(true);
            return;
        }
    }
    if (event.isText) {
        // Control characters such as tab are not inserted. If a selection was just cleared the
        // text has changed all the same, so listeners are told.
        if (event.text.empty() || static_cast<unsigned char>(event.text[0]) < 0x20) {
            if (replacing) Changed(true);
            return;
        }
        // Cannot stop a replacement, since the text is empty by then.
        if (characterLimit > 0 && CharacterCount() >= characterLimit) return;
        text.insert(ByteOffset(caret), event.text);
        // Moves by one, so a text event is expected to carry a single character, however many
        // bytes it has.
        ++caret;
        Changed(true);
        return;
    }
    switch (event.key) {
    case Key::Backspace:
        if (caret > 0) {
            std::size_t from = ByteOffset(caret - 1);
            // Removes all bytes of the character before the caret: with the caret at 2 in "aéb",
            // bytes 1 and 2 go.
            text.erase(from, ByteOffset(caret) - from);
            --caret;
            Changed(true);
        }
        break;
    case Key::Delete:
        if (caret < CharacterCount()) {
            std::size_t from = ByteOffset(caret);
            text.erase(from, ByteOffset(caret + 1) - from);
            Changed(true);
        }
        break;
    // Caret moves do not raise onValueChanged, and the clamps keep the caret between 0 and the
    // character count.
    case Key::Left: caret = std::max(0, caret - 1); break;
    case Key::Right: caret = std::min(CharacterCount(), caret + 1); break;
    case Key::Home: caret = 0; break;
    case Key::End: caret = CharacterCount(); break;
    case Key::Return:
    case Key::KeypadEnter:
    case Key::Escape: EndEdit(); break;
    default: break;
    }
}

// The passed map is ignored because the caret is placed in the text widget's own space, which may
// differ from the field's.
void InputField::DrawOver(Renderer& renderer, const Affine2&) {
    Text* shown = textComponent.Get();
    if (!shown || !shown->IsActiveAndEnabled()) return;
    if (allSelected) {
        DrawSelection(renderer, *shown);
        return;
    }
    if (!CaretShown()) return;
    const RectTransform& transform = shown->Object().Transform();
    Rect box = transform.LocalRect();
    float size = shown->ResolvedFontSize();
    const Canvas* canvas = shown->GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Text is measured at its size in screen pixels, then divided by the scale to return to canvas
    // units: size 20 at scale 1.5 is measured at 30.
    int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
    std::string before = text.substr(0, ByteOffset(caret));
    float width = FontLibrary::Shared().Measure(before, shown->style, pixels).x / scale;
    float full = FontLibrary::Shared().Measure(text, shown->style, pixels).x / scale;
    // Alignment values run row by row in threes, so 4 is column 1 and row 1, the centre.
    int column = static_cast<int>(shown->alignment) % 3;
    // The whole text sets where the line starts, the part before the caret how far along it goes:
    // centred in a box 300 wide, a text of 100 starts at 100, and 40 of it before the caret puts
    // that at 140.
    float start = column == 0 ? 0 : column == 1 ? (box.width - full) / 2 : box.width - full;
    float lineHeight = static_cast<float>(FontLibrary::Shared().LineHeight(shown->style, pixels)) / scale;
    int row = static_cast<int>(shown->alignment) / 3;
    // y counts upwards, so this is the line's upper edge. In the middle row of a box 60 high, a
    // line of 20 has its top at 40 and its bottom at 20.
    float top = row == 0 ? box.y + box.height : row == 1 ? box.y + (box.height + lineHeight) / 2 : box.y + lineHeight;
    // Divided by the scale so that the caret stays equally thin on screen at any canvas scale.
    Rect caretRect{box.x + start + width, top - lineHeight, CARET_WIDTH / scale, lineHeight};
    renderer.FillRect(Affine2::Of(transform), caretRect, shown->GetColor());
}

// The selected text under a light wash of the selection colour, as text boxes show it.
void InputField::DrawSelection(Renderer& renderer, Text& shown) const {
    const RectTransform& transform = shown.Object().Transform();
    const Rect box = transform.LocalRect();
    const Canvas* canvas = shown.GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const int pixels = std::max(1, static_cast<int>(std::lround(shown.ResolvedFontSize() * scale)));
    const float full = FontLibrary::Shared().Measure(text, shown.style, pixels).x / scale;
    const float lineHeight = static_cast<float>(FontLibrary::Shared().LineHeight(shown.style, pixels)) / scale;
    const int column = static_cast<int>(shown.alignment) % 3;
    const float start = column == 0 ? 0 : column == 1 ? (box.width - full) / 2 : box.width - full;
    // Reaches 2 units past the text at either side, hence the 4 added to the width.
    const Rect selection{box.x + start - 2, box.y + (box.height - lineHeight) / 2, full + 4, lineHeight};
    renderer.FillRect(Affine2::Of(transform), selection, SELECTION_COLOUR);
}

void InputField::AddDrawState(DrawSignature& signature) const {
    signature.Add(allSelected);
    // The phase goes in rather than the clock, so passing time alters the signature just when the
    // caret appears or vanishes.
    signature.Add(CaretShown());
    signature.Add(caret);
}

void InputField::DescribeFields(nlohmann::json& fields) const {
    Selectable::DescribeFields(fields);
    fields["text"] = text;
    fields["focused"] = focused;
    fields["caret"] = caret;
}

}  // namespace engine

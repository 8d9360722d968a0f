// A single-line text entry. Pressing it gives it keyboard focus; typed text (UTF-8) goes in at the
// caret, Backspace and Delete remove one character, Left/Right/Home/End move the caret. Return,
// keypad Enter or Escape ends the editing in the frame it goes down (focus goes, onEndEdit is
// raised); so does a press anywhere else. On a device with a keyboard the first field of a panel
// takes the focus when the panel opens, so typing needs no tap first; a focused field shows a
// blinking caret. The text is shown by a text widget with rich text off, so what
// is typed is shown as typed; the placeholder shows while the text is empty.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEffect.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable,
                   public FocusHandler,
                   public KeyboardHandler,
                   public UiEffect {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Most characters the field takes (0: no limit).
    int characterLimit = 0;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    void SetTextComponent(Text* component);
    void SetPlaceholder(Graphic* graphic);
    Text* TextComponent() const;

    bool IsFocused() const { return focused; }
    // Takes keyboard focus (through the display's router when there is one).
    void Focus();
    // Ends the editing: focus goes and onEndEdit is raised.
    void EndEdit();
    // Caret position in characters from the start.
    int CaretPosition() const { return caret; }
    // Selects the whole text and takes the focus: the next character typed replaces it, and
    // Backspace or Delete clears it; a caret key ends the selection.
    void SelectAll();
    bool AllSelected() const { return allSelected; }
    // Whether the blinking caret is in its visible phase now.
    bool CaretShown() const;

    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnKeyboard(const KeyboardEvent& event) override;
    void DrawOver(Renderer& renderer, const Affine2& map) override;
    // The caret's blink is part of the picture: its phase and place.
    void AddDrawState(DrawSignature& signature) const override;

    std::string_view KindName() const override { return "InputField"; }
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    std::string text;
    int caret = 0;  // in characters
    bool focused = false;
    bool allSelected = false;
    bool focusWhenShown = false;  // set on enable, settled at the next frame
    double blinkStart = 0;         // real time the caret's blink started from
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    static double Now();
    void RestartBlink();
    void DrawSelection(Renderer& renderer, Text& shown) const;
    void Changed(bool notify);
    void UpdateVisuals();
    int CharacterCount() const;
    std::size_t ByteOffset(int characters) const;
};

}  // namespace engine

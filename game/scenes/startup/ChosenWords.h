// Words a panel of the start-up screen chooses by what happened: a portal code that the class
// register refused reads differently from one that was never checked because nothing answered,
// a refused nickname differently from one the name checker could not look at, and the saved
// group names the group. The entries' own texts stay as they are; this sets the panel's title,
// sentence and button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace game::scenes {

struct PanelWords {
    std::string title;
    std::string body;
    std::string retry;
    bool showError = true;  // the entry's own error line; hidden where it would contradict the title
};

class ChosenWords : public engine::Component {
public:
    std::function<PanelWords()> choose;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Text> retry;
    engine::Ref<engine::Text> error;

    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnFrame() override { Apply(); }
};

// The words for the class-code and the nickname fail panels, and for the saved group.
PanelWords ClassFailWords();
PanelWords PlayerFailWords();
PanelWords SplitSavedWords();

}  // namespace game::scenes

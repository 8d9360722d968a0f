// Shows one of its tips, chosen at random, on its own label on its first frame (the tips of the
// loading screen).
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace framework {

class TipController : public engine::Component {
public:
    std::vector<std::string> tips;
    engine::Ref<engine::Text> tip;

protected:
    void OnFirstFrame() override;
};

}  // namespace framework

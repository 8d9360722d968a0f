// The target character field of the letters-and-digits designer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

class SelectAlphaTarget : public engine::Component {
public:
    void SetTarget();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::InputField> targetField;
};

}  // namespace game

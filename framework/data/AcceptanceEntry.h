// What the acceptance step of the nickname check (AmazonUtilities::GetObject) works on: the
// nickname entry, which the identity builds above the uploads. The entry makes itself the current
// one when it is created, as it makes itself its own class's instance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace framework {

class AcceptanceEntry : public engine::Component {
public:
    static inline engine::Ref<AcceptanceEntry> current;

    // The entry is usable again: its loading mark hidden, its submit button interactive.
    virtual void SetIdle() = 0;
    // The connectivity check's answer: connected, or not.
    virtual void IdSuccess() = 0;
    virtual void IdError() = 0;
};

}  // namespace framework

// The client of the language filter: asks the filter service how many words of a text it flags
// and hands the verdict to the nickname entry. The first instance is the one used.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace framework {

class UsefulAPIs : public engine::Component {
public:
    static inline engine::Ref<UsefulAPIs> instance;

    std::int32_t swearCount = 0;

    // origin is the asking component; the verdict goes to the nickname entry whoever asks.
    void ProfanityFilter(engine::Component* origin, const std::string& textToCheck);

    // The request address: the filter host's REST path with method, key and text, in this order.
    static std::string CheckUrl(const std::string& textToCheck);
    // The flagged-word count of an answer, or nothing when the answer gives no verdict.
    static std::optional<std::int32_t> ReadFlaggedCount(const std::string& answer);

protected:
    void OnCreate() override {
        if (!instance) instance = this;
    }

private:
    engine::FrameTask Check(std::string textToCheck);
};

}  // namespace framework

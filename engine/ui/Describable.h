// Widgets describe themselves for object-tree dumps and scripted checks: a kind name and the
// fields that matter to a reader (texts, colours, values).
#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Describable {
public:
    virtual ~Describable() = default;
    virtual std::string_view KindName() const = 0;
    virtual void DescribeFields(nlohmann::json& fields) const = 0;
};

// "#RRGGBBAA", the form the dumps and the rich-text colour tags use.
std::string ColorToHex(const Color& color);

}  // namespace engine

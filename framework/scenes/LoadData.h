// Makes sure the upload hub exists: builds it once from the "MyDataController" object template
// and keeps it for the run (it persists across scene loads).
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace framework {

class LoadData : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "MyDataController";

    std::string myDataController;  // the template's name, once found

protected:
    void OnCreate() override;
};

}  // namespace framework

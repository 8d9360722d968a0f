// The fixed text of a libcurl result code (CURLcode) of a transfer that failed.
#pragma once

#include <string_view>

namespace engine {

std::string_view CurlErrorText(int curlCode);

}  // namespace engine

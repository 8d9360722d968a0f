// A QR code of a short text (an address) as an SVG picture drawn by the server: dark modules as one
// path on a white square with the standard quiet zone of four modules, so any phone camera reads it.
#pragma once

#include <string>
#include <string_view>

namespace server {

// Empty when the text cannot be encoded (too long for a QR code).
std::string QrCodeSvg(std::string_view text, std::string_view label);

}  // namespace server

/*
 * Encodes the text with libqrencode, then writes each dark module as a unit square in a single SVG
 * path, shifted by the quiet zone.
 */
#include "server/play/QrCodeSvg.h"

#include "server/dashboard/pages/HtmlText.h"

#include <fmt/format.h>
#include <qrencode.h>

#include <memory>

namespace server {

std::string QrCodeSvg(std::string_view text, std::string_view label) {
    const std::string data(text);
    // Version 0 lets the library choose the smallest symbol that fits at error correction level M;
    // the deleter frees it on every return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(data.c_str(), 0, QR_ECLEVEL_M),
                                                         QRcode_free);
    if (!code) return {};
    constexpr int QUIET = 4;
    const int width = code->width;
    // A 21-module code gives a 29-unit picture, and its first module lands at 4,4.
    const int size = width + 2 * QUIET;
    std::string path;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bit 0 of each module says whether it is dark.
            if (code->data[y * width + x] & 1) path += fmt::format("M{} {}h1v1h-1z", x + QUIET, y + QUIET);
        }
    }
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"qr\" viewBox=\"0 0 {0} {0}\" role=\"img\" "
        "shape-rendering=\"crispEdges\" aria-label=\"",
        size);
    // The label sits inside a quoted attribute, so it is escaped.
    HtmlText::AppendEscaped(svg, label);
    svg += fmt::format("\"><rect width=\"{0}\" height=\"{0}\" fill=\"#fff\"/><path fill=\"#000\" d=\"{1}\"/></svg>", size,
                       path);
    return svg;
}

}  // namespace server

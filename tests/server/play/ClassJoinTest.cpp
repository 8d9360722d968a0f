// The class page's block for students joining in a browser: the address as other devices reach the
// server, its QR code drawn as SVG (finder patterns where a camera looks for them), and a warning
// when the server listens only on its own computer.
#include "server/dashboard/pages/ClassPage.h"
#include "server/play/PlayAddress.h"
#include "server/play/QrCodeSvg.h"

#include <gtest/gtest.h>

#include <regex>

using namespace server;

namespace {
bool Dark(const std::string& svg, int x, int y) {
    return svg.find("M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z") != std::string::npos;
}
}  // namespace

TEST(ClassJoin, TheQrCodeHasItsQuietZoneAndFinderPatterns) {
    const std::string svg = QrCodeSvg("http://192.168.1.20:8787/play", "QR code");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex("viewBox=\"0 0 (\\d+) \\1\"")));
    const int modules = std::stoi(size[1]) - 8;
    EXPECT_EQ((modules - 21) % 4, 0) << "a QR code is 21 + 4n modules wide";
    // Each finder is a dark 7x7 ring around a light ring around a dark 3x3 core; the code starts
    // after four light modules.
    for (auto [left, top] : {std::pair{4, 4}, std::pair{4 + modules - 7, 4}, std::pair{4, 4 + modules - 7}}) {
        EXPECT_TRUE(Dark(svg, left, top));
        EXPECT_TRUE(Dark(svg, left + 6, top + 6));
        EXPECT_FALSE(Dark(svg, left + 1, top + 1));
        EXPECT_TRUE(Dark(svg, left + 3, top + 3));
    }
    EXPECT_FALSE(Dark(svg, 3, 3)) << "quiet zone";
    EXPECT_TRUE(QrCodeSvg(std::string(8000, 'x'), "too long").empty());
}

TEST(ClassJoin, TheAddressIsTheOneOtherDevicesReach) {
    ServerSettings settings;
    settings.listenHost = "0.0.0.0";
    settings.listenPort = 8787;
    const PlayAddress byNetwork = PlayAddress::For(settings, "192.168.1.5:8787");
    EXPECT_EQ(byNetwork.url, "http://192.168.1.5:8787/play");
    EXPECT_TRUE(byNetwork.reachable);
    // From the server's own computer, or with a host header that is not a plain host, the
    // address of a network interface is used (none on a machine without one).
    for (const char* host : {"127.0.0.1:8787", "localhost:8787", "evil\"><script>:1"}) {
        const PlayAddress fallback = PlayAddress::For(settings, host);
        EXPECT_EQ(fallback.url.find("127.0.0.1"), std::string::npos) << host;
        EXPECT_EQ(fallback.url.find("script"), std::string::npos) << host;
    }
    settings.listenHost = "127.0.0.1";
    EXPECT_FALSE(PlayAddress::For(settings, "127.0.0.1:8787").reachable);
}

TEST(ClassJoin, TheClassPageShowsTheAddressItsCodeAndWhetherStudentsCanReachIt) {
    ClassRecord record;
    record.id = 7;
    record.code = "MAPLE7";
    record.name = "Year 8";
    const ClassPicture picture;
    const std::string page =
        ClassPage::Html({"Ms Lee", "token", false}, record, {}, picture, {}, "", {"http://10.0.0.4:8787/play", true});
    EXPECT_NE(page.find("href=\"http://10.0.0.4:8787/play\""), std::string::npos);
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"qr\""), std::string::npos);
    EXPECT_NE(page.find("portal code <span class=\"code\">MAPLE7</span>"), std::string::npos);
    EXPECT_EQ(page.find("listens only on this computer"), std::string::npos);

    const std::string local = ClassPage::Html({"Ms Lee", "token", false}, record, {}, picture, {}, "",
                                              {"http://10.0.0.4:8787/play", false});
    EXPECT_NE(local.find("listens only on this computer"), std::string::npos);
    EXPECT_EQ(ClassPage::Html({"Ms Lee", "token", false}, record, {}, picture, {}).find("class=\"join\""),
              std::string::npos);
}

// /play against a real server in the test's process, over a play folder the test writes: the page
// with the keys that cannot break out of their script element, types, entity tags and gzip copies,
// names that cannot leave the folder, and what a server without a build answers.
#include "tests/server/RunningServer.h"
#include "tests/support/TempDir.h"

#include "server/play/PlayFiles.h"
#include "server/play/PlayRoutes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    // Creating the parent folders first lets a test write fonts/DejaVuSans.ttf into a folder that
    // is still empty.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The server reads the play folder from the environment when it starts.
class PlayFolder {
public:
    // The member folder is built before this body runs, so its path already exists here. A test
    // must declare its PlayFolder before its RunningServer, or the server starts without the
    // variable.
    PlayFolder() { setenv("MINDLAB_PLAY_DIR", folder.Path().c_str(), 1); }
    // This body runs before the member folder is destroyed, so the variable is gone before the
    // folder it names.
    ~PlayFolder() { unsetenv("MINDLAB_PLAY_DIR"); }
    std::filesystem::path Path() const { return folder.Path(); }

private:
    support::TempDir folder;
};

}  // namespace

TEST(PlayRoutes, ServesTheBuildWithItsTypesTagsAndPolicyAndTheKeysInThePage) {
    PlayFolder play;
    Write(play.Path() / "index.html", "<html><body><!--MINDLAB-CONFIG--></body></html>");
    // The length is given because the text starts with a zero byte: read as a plain C string it
    // would be empty instead of 8 bytes long.
    Write(play.Path() / "mindlab.wasm", std::string("\0asm\1\0\0\0", 8));
    Write(play.Path() / "mindlab.wasm.gz", "packed bytes");
    Write(play.Path() / "fonts" / "DejaVuSans.ttf", "font bytes");
    Write(play.Path() / "icon.svg", "<svg/>");
    support::RunningServer server;
    auto client = server.Client();

    auto page = client.Get("/play/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find(std::string("\"apiKey\":\"") + support::API_KEY + "\""), std::string::npos);
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(page->get_header_value("Content-Security-Policy"), server::PlayRoutes::CONTENT_SECURITY_POLICY);
    EXPECT_EQ(client.Get("/play")->status, 302);

    auto wasm = client.Get("/play/mindlab.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->body.size(), 8u);
    const std::string etag = wasm->get_header_value("ETag");
    EXPECT_EQ(etag, "\"" + server::PlayFiles::ContentHash(wasm->body) + "\"");
    EXPECT_EQ(client.Get("/play/mindlab.wasm", {{"If-None-Match", etag}})->status, 304);

    // From here on the client hands over bodies as they were sent. "packed bytes" is not real gzip
    // data, so unpacking it would fail.
    client.set_decompress(false);
    auto packed = client.Get("/play/mindlab.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(packed->body, "packed bytes") << "the build's own gzip copy, as it is";
    EXPECT_EQ(client.Get("/play/fonts/DejaVuSans.ttf")->get_header_value("Content-Type"), "font/ttf");
    EXPECT_EQ(client.Get("/play/icon.svg")->get_header_value("Content-Type"), "image/svg+xml");

    // A 404 does not always mean that the file is absent: mindlab.wasm.gz lies in the folder, and
    // fonts/../index.html would resolve to the page, yet neither is served under these names.
    for (const char* outside : {"/play/..%2fCMakeLists.txt", "/play/fonts/../index.html", "/play/.hidden.js",
                                "/play/mindlab.wasm.gz", "/play/notes.md"}) {
        EXPECT_EQ(client.Get(outside)->status, 404) << outside;
    }
}

TEST(PlayRoutes, KeysThatLookLikeMarkupCannotEndTheirScriptElement) {
    server::ServerSettings settings;
    settings.apiKey = "</script><script>alert(1)</script>";
    settings.filterKey = "<!--";
    // No server is started and the folder need not exist, because PageWithSettings gets the page
    // text as its argument.
    server::PlayRoutes routes(settings, server::PlayFiles("/nowhere"));
    const std::string page = routes.PageWithSettings("<body><!--MINDLAB-CONFIG--></body>");
    EXPECT_EQ(page.find("</script><script>"), std::string::npos) << page;
    EXPECT_NE(page.find("\\u003c/script>\\u003cscript>"), std::string::npos) << page;
    // The search includes the closing quote of the key's string, so it looks for the raw filter
    // key and not for just any comment opening in the page.
    EXPECT_EQ(page.find("<!--\""), std::string::npos) << page;
}

TEST(PlayRoutes, WithoutABuildThePageSaysHowToMakeOne) {
    PlayFolder play;  // empty
    support::RunningServer server;
    auto page = server.Client().Get("/play/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 503);
    EXPECT_NE(page->body.find("scripts/build-web"), std::string::npos);
}

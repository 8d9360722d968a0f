// The program's exports to the page: memory for the page to write into, start with the page's
// settings, and one frame. The page calls _initialize (static set-up) first, then these.
#include "browser/BrowserApp.h"
#include "browser/BrowserConfig.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {
std::unique_ptr<browser::BrowserApp> app;
}

extern "C" {

__attribute__((export_name("mindlab_alloc"))) void* mindlab_alloc(int bytes) {
    return std::malloc(static_cast<std::size_t>(bytes));
}

__attribute__((export_name("mindlab_free"))) void mindlab_free(void* memory) { std::free(memory); }

// 1 when the app started; 0 when the settings could not be read or the canvas could not be used.
__attribute__((export_name("mindlab_start"))) int mindlab_start(const char* config, int length) {
    auto parsed = browser::BrowserConfig::Parse(std::string_view(config, static_cast<std::size_t>(length)));
    if (!parsed) {
        std::fputs("mindlab: the page's settings could not be read\n", stderr);
        return 0;
    }
    app = std::make_unique<browser::BrowserApp>(*parsed);
    return app->Started() ? 1 : 0;
}

// Seconds until the next frame is due: 0 at once, negative when only input makes one due.
__attribute__((export_name("mindlab_frame"))) double mindlab_frame() {
    return app && app->Started() ? app->Frame() : -1;
}
}

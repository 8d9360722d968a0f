// An engine makes its services through the platform it was created on: web requests travel by
// that platform's transport, text is measured by its fonts and displays come from it.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/platform/DisplayBackend.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/FontLibrary.h"
#include "engine/store/PreferenceStore.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebTransport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Answers every request in the next poll with the request's own body and a status of 299.
class EchoTransport final : public WebTransport {
public:
    // The count lives with the caller, because the engine takes the transport over and the test
    // has no handle on it. The int must outlive the transport.
    explicit EchoTransport(int& started) : started(started) {}
    void Start(WebRequest& request, const WebRequestParams&) override {
        ++started;
        // A plain pointer that keeps nothing alive, so a request must be cancelled before it is
        // destroyed.
        pending.push_back(&request);
    }
    void Poll() override {
        // The list is emptied before any request finishes, so one started meanwhile joins the new
        // list and waits for the next poll instead of changing the list being walked.
        auto due = std::exchange(pending, {});
        for (WebRequest* request : due) {
            // The text is in place before Finish, so whoever learns of the end can already read
            // it. A status of 299 lies in HTTP's 2xx range and so counts as success.
            ResponseTextOf(*request) = BodyOf(*request);
            Finish(*request, 299, "");
        }
    }
    // Takes the pointer out before the next poll can use it; a request that is not in the list
    // changes nothing.
    void Cancel(WebRequest& request) override { std::erase(pending, &request); }

private:
    int& started;
    std::vector<WebRequest*> pending;
};

// Measures 100 for each byte of text whatever the font size, a result that shows at once which
// library answered.
class WideFonts final : public FontLibrary {
public:
    Vec2 Measure(std::string_view text, FontStyle, int pixelSize) override {
        return {static_cast<float>(text.size() * 100), static_cast<float>(pixelSize)};
    }
    int LineHeight(FontStyle, int pixelSize) override { return pixelSize * 2; }
    int Ascent(FontStyle, int pixelSize) override { return pixelSize; }
};

// Replaces the fonts and the web transport, counts the displays asked for and hands everything
// else to a desktop platform of its own.
class TestPlatform final : public Platform {
public:
    std::string_view Name() const override { return "test"; }
    FontLibrary& Fonts() override { return fonts; }
    std::unique_ptr<AudioSystem> MakeAudio() override { return desktop.MakeAudio(); }
    std::unique_ptr<WebTransport> MakeWebTransport() override {
        return std::make_unique<EchoTransport>(started);
    }
    std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& folder) override {
        return desktop.OpenPreferenceStore(folder);
    }
    std::unique_ptr<DisplayBackend> OpenDisplay(const DisplayOptions& options) override {
        ++displaysAsked;
        return desktop.OpenDisplay(options);
    }
    std::vector<NetworkInterfaceState> NetworkInterfaces() override { return desktop.NetworkInterfaces(); }
    bool OpenLink(const std::string& url) override { return desktop.OpenLink(url); }
    std::string MachineId() override { return desktop.MachineId(); }
    long UtcOffsetSeconds(std::int64_t unixSeconds) override { return desktop.UtcOffsetSeconds(unixSeconds); }
    bool ReadPng(const std::string& path, PixelImage& image, std::string& error) override {
        return desktop.ReadPng(path, image, error);
    }
    bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) override {
        return desktop.WritePng(image, path, error);
    }

    // Public, so that tests can read them; every transport made here counts into the same started.
    int started = 0;
    int displaysAsked = 0;

private:
    DesktopPlatform desktop;
    WideFonts fonts;
};

}  // namespace

TEST(Platform, AnEngineMakesItsServicesThroughThePlatformItWasCreatedOn) {
    // Declared before the engine, because the transport counts into the platform and the engine
    // uses its fonts until it is destroyed.
    TestPlatform platform;
    EngineOptions options;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.headless = true;
    options.platform = &platform;
    {
        // The inner block ends the engine while the platform still lives, so the last checks see
        // what Current gives with no engine left.
        Engine engine(options);
        EXPECT_EQ(&Platform::Of(engine), &platform);
        EXPECT_EQ(&Platform::Current(), &platform);

        // Nothing is contacted at this address. Post hands the request to the transport at once,
        // so the count is already 1, while the answer waits for the poll inside Step.
        auto request = engine::WebClient::Of(engine).Post("http://127.0.0.1:1/echo", "bytes");
        EXPECT_EQ(platform.started, 1);
        EXPECT_FALSE(request->IsDone());
        engine.Step();
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->Succeeded());
        EXPECT_EQ(request->ResponseCode(), 299);
        EXPECT_EQ(request->ResponseText(), "bytes");
        EXPECT_EQ(engine::WebClient::Of(engine).InFlightCount(), 0u);

        // Three bytes at 100 each give 300, so the shared library is the platform's own.
        EXPECT_EQ(FontLibrary::Shared().Measure("abc", {}, 20).x, 300.0f);

        // Declared after the engine and therefore destroyed before it.
        auto display = Display::Create(engine, DisplayOptions{});
        EXPECT_NE(display, nullptr);
        EXPECT_EQ(platform.displaysAsked, 1);
    }
    EXPECT_EQ(&Platform::Current(), &Platform::Native()) << "without an engine, the native platform";
    EXPECT_EQ(Platform::Native().Name(), "desktop");
}

TEST(Platform, ARequestDroppedBeforeItsTransportAnswersIsTakenOffTheTransport) {
    TestPlatform platform;
    EngineOptions options;
    options.headless = true;
    options.platform = &platform;
    Engine engine(options);
    auto kept = engine::WebClient::Of(engine).Get("http://127.0.0.1:1/a");
    // The returned handle dies at the end of this statement. Were the request not cancelled then,
    // the transport would keep a pointer to a destroyed object and use it in the poll below.
    engine::WebClient::Of(engine).Get("http://127.0.0.1:1/dropped");  // nobody holds it
    EXPECT_EQ(engine::WebClient::Of(engine).InFlightCount(), 1u);
    engine::WebClient::Of(engine).Poll();
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(engine::WebClient::Of(engine).InFlightCount(), 0u);
}

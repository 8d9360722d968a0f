/*
 * Exercises engine services through a test engine: object templates, link opening and the device
 * identifier. A template is a registered builder that fills in a root object; instantiating it
 * runs the builder and only then creates the components. Failures and refusals are checked through
 * the engine's captured log.
 */
#include "engine/core/ObjectTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::TestEngine;

namespace {
// Copies its field in OnCreate, which shows whether the builder had already set it by then.
class Hub : public Component {
public:
    std::string gameId;
    std::string seenOnCreate;

protected:
    void OnCreate() override { seenOnCreate = gameId; }
};
}  // namespace

TEST(ObjectTemplates, InstantiateBuildsTheWholeObjectBeforeItsComponentsAreCreated) {
    TestEngine engine;
    engine.TestScene();
    engine->Templates().Register("MyDataController", [](SceneObject& root) {
        root.AddChild("art");
        // The field is assigned after AddComponent returns, so seeing "G7" in OnCreate proves that
        // creation waits for the builder to finish.
        root.AddComponent<Hub>().gameId = "G7";
    });
    ASSERT_TRUE(engine->Templates().Contains("MyDataController"));
    SceneObject* top = engine->Templates().Instantiate("MyDataController");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "MyDataController");
    EXPECT_EQ(top->GetScene()->Name(), "Test");
    EXPECT_EQ(top->GetComponent<Hub>()->seenOnCreate, "G7");
    EXPECT_NE(top->FindChild("art"), nullptr);

    SceneObject& parent = engine.CreateObject("parent");
    // The same builder runs again for a second object, now placed under the given parent.
    SceneObject* child = engine->Templates().Instantiate("MyDataController", &parent);
    EXPECT_EQ(child->Parent(), &parent);
}

TEST(ObjectTemplates, AnUnknownTemplateLogsAndGivesNothing) {
    TestEngine engine;
    EXPECT_EQ(engine->Templates().Instantiate("Missing"), nullptr);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "no object template named \"Missing\""));
}

TEST(Application, OpensOnlyWebAndMailLinksAndRecordsThemUnderTests) {
    TestEngine engine;
    Application& app = engine->App();
    app.OpenUrl("https://example.org/contact");
    app.OpenUrl("mailto:teacher@example.org");
    // Refused links leave a warning and stay out of the recorded list, which keeps the order of
    // the accepted ones.
    app.OpenUrl("file:///etc/passwd");
    app.OpenUrl("javascript:alert(1)");
    EXPECT_EQ(app.OpenedUrls(),
              (std::vector<std::string>{"https://example.org/contact", "mailto:teacher@example.org"}));
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "Refused to open a link"));
}

TEST(Application, DeviceIdentifierIsStableHashedAndOverridable) {
    TestEngine engine;
    std::string id = Platform::DeviceUniqueIdentifier(engine.Get());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, Platform::DeviceUniqueIdentifier(engine.Get()));
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(id, Platform::Of(engine.Get()).MachineId()) << "the machine id itself is never given";
    // An override is returned word for word, without hashing.
    engine->App().SetDeviceIdOverride("classroom-tablet-7");
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(engine.Get()), "classroom-tablet-7");
}

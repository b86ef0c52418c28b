/*
 * Drives the engine's render settings through their setters and reads the outcome back in three
 * places: the current values, the log of changes and the error log. An accepted call alters the
 * values and appends a change holding the setting, the frame and the values just after it. A
 * refused call returns false, writes one error and leaves both values and changes as they were.
 * The last test reaches the same settings through a scene component instead, first from a scene
 * file and then from an object built in code.
 */
#include "platform/content.h"
#include "platform/render_settings.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class RenderSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine();
    }
};

TEST_F(RenderSettingsTest, AcceptedSettingsAreReadableAndLogged) {
    RenderSettings& s = renderSettings();
    // Two frames run before the first setter, so the frame stamp checked at the end has to be 2
    // and cannot pass as an untouched zero.
    frames(2);
    s.setFog(true);
    s.setFogColor({1, 0, 0, 1});
    EXPECT_TRUE(s.setFogDistances(10.0f, 80.0f));
    EXPECT_TRUE(s.setTextureMipmapLimit(4));
    EXPECT_TRUE(s.setShadowDistance(25.0f));
    s.setAmbientColor({0.1f, 0.1f, 0.1f, 1});
    SkyMaterial sky;
    sky.top = {0, 0, 1, 1};
    s.setSky(sky);

    const RenderSettingsValues& v = s.values();
    EXPECT_TRUE(v.fog);
    EXPECT_EQ(v.fogColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(v.fogStartDistance, 10.0f);
    EXPECT_EQ(v.fogEndDistance, 80.0f);
    EXPECT_EQ(v.textureMipmapLimit, 4);
    EXPECT_EQ(v.shadowDistance, 25.0f);
    EXPECT_EQ(v.sky.top, (Color{0, 0, 1, 1}));

    using R = RenderSetting;
    std::vector<R> order;
    // The log follows call order, and the two fog distances set by one call make a single entry.
    for (const RenderSettingChange& c : s.changes()) order.push_back(c.setting);
    EXPECT_EQ(order, (std::vector<R>{R::Fog, R::FogColor, R::FogDistances, R::TextureMipmapLimit, R::ShadowDistance,
                                     R::AmbientColor, R::Sky}));
    // Entry 3 is the mipmap limit, set just before the shadow distance. Its snapshot must
    // therefore still hold the default of 50, although the current value is already 25.
    EXPECT_EQ(s.changes()[3].after.textureMipmapLimit, 4);
    EXPECT_EQ(s.changes()[3].after.shadowDistance, 50.0f) << "each change shows the values right after it";
    EXPECT_EQ(s.changes()[0].frame, 2u);
}

TEST_F(RenderSettingsTest, SenselessValuesAreRefusedWithOneLineAndChangeNothing) {
    RenderSettings& s = renderSettings();
    // A copy, not a reference: a reference would be compared with itself below and could not show
    // a change.
    const RenderSettingsValues before = s.values();
    // Three ways to break the fog rule: start past end, a negative start, and an empty range with
    // start equal to end.
    EXPECT_FALSE(s.setFogDistances(50.0f, 20.0f));
    EXPECT_FALSE(s.setFogDistances(-1.0f, 20.0f));
    EXPECT_FALSE(s.setFogDistances(5.0f, 5.0f));
    // -1 and 16 are the nearest integers outside the accepted range of 0 to 15.
    EXPECT_FALSE(s.setTextureMipmapLimit(-1));
    EXPECT_FALSE(s.setTextureMipmapLimit(16));
    EXPECT_FALSE(s.setShadowDistance(-3.0f));
    EXPECT_EQ(s.values(), before);
    EXPECT_TRUE(s.changes().empty());
    EXPECT_EQ(Log::count(LogLevel::Error), 6);
    EXPECT_TRUE(logged(LogLevel::Error, "RenderSettings: fog needs 0 <= start < end, found start 50 and end 20"));
    EXPECT_TRUE(logged(LogLevel::Error, "RenderSettings: the texture mipmap limit must be 0 to 15, found 16"));
    EXPECT_TRUE(logged(LogLevel::Error, "RenderSettings: the shadow distance must be 0 or more, found -3"));
}

TEST_F(RenderSettingsTest, TheChangeLogKeepsTheLatestChanges) {
    RenderSettings& s = renderSettings();
    for (int i = 0; i < 1000; ++i) s.setShadowDistance(static_cast<float>(i));
    // The log may hold fewer entries than its limit but not less than half of it, which leaves
    // room for dropping old entries in blocks.
    EXPECT_LE(s.changes().size(), RenderSettings::kLogLimit);
    EXPECT_GE(s.changes().size(), RenderSettings::kLogLimit / 2);
    EXPECT_EQ(s.changes().back().after.shadowDistance, 999.0f);
    // Call number i stores the value i, so a log of n unbroken latest entries starts at 1000 - n.
    // With 400 kept, the front would be 600 and the back 999.
    EXPECT_EQ(s.changes().front().after.shadowDistance, static_cast<float>(1000 - s.changes().size()));
}

TEST_F(RenderSettingsTest, ASceneGivesItsLookWhenItLoads) {
    assets.write("scenes/main.json",
                 R"({"objects": [{"name": "Lighting", "components": [{"type": "SceneRenderSettings",
      "fog": true, "fogColor": "#336699", "fogStartDistance": 20, "fogEndDistance": 120,
      "sky": {"top": "#0000ff", "horizon": "#ffffff"}, "ambientColor": [0.5, 0.5, 0.5]}]}]})");
    loadSceneFile("scenes/main", "Main", 0);
    const RenderSettingsValues& v = renderSettings().values();
    EXPECT_TRUE(v.fog);
    EXPECT_EQ(v.fogStartDistance, 20.0f);
    EXPECT_EQ(v.fogEndDistance, 120.0f);
    EXPECT_EQ(v.sky.top, (Color{0, 0, 1, 1}));
    EXPECT_EQ(v.sky.bottom, SkyMaterial{}.bottom) << "unset sky colours keep their defaults";
    // The scene gives three numbers for this colour; the alpha is filled in as 1.
    EXPECT_EQ(v.ambientColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(v.shadowDistance, 50.0f) << "quality settings are not the scene's";

    // The look outlives the component that gave it: the fog end of 120 is still expected further
    // down.
    engine().destroyImmediate(engine().find("Lighting"));
    GameObject* o = engine().createObject("Murky");
    // The fields are filled in while the object is inactive, so switching it on is what applies
    // them, complete.
    o->setActive(false);
    auto* look = o->addComponent<SceneRenderSettings>();
    look->fogStartDistance = 90.0f;
    look->fogEndDistance = 10.0f;
    o->setActive(true);
    EXPECT_TRUE(logged(LogLevel::Error,
                       "SceneRenderSettings of \"Murky\": fog needs 0 <= start < end, found start 90 and end 10"));
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_EQ(renderSettings().values().fogEndDistance, 120.0f);
    // This component left its fog flag at the default, and that replaces the scene's true even
    // though its distances were refused.
    EXPECT_FALSE(renderSettings().values().fog) << "the rest of the look still applies";
}

} // namespace

/*
 * Checks that a mesh renderer takes its values from scene content, combines its own scale with the
 * object's transform, and is drawn only when every condition for it holds.
 */
#include "platform/content.h"
#include "platform/effects.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class MeshRendererTest : public EngineTest {};

TEST_F(MeshRendererTest, ContentSetsTheShapeAndItsMatrixScalesTheObject) {
    assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
    assets.write("scenes/main.json",
                 R"({"objects": [{"name": "Crate", "position": [1, 2, 3], "scale": [2, 2, 2],
      "components": [{"type": "MeshRenderer", "primitive": "Cone", "color": "#ff0000", "scale": [1, 3, 1],
                      "castShadows": false}]}]})");
    loadSceneFile("scenes/main", "Main", 0);
    auto* mesh = engine().find("Crate")->getComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->primitive, Primitive::Cone);
    EXPECT_EQ(mesh->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(mesh->castShadows);
    // Not given in the content, so this is the default.
    EXPECT_TRUE(mesh->visible);
    // The mesh scale applies first, then the object's scale and position: the point (0, 1, 0) goes
    // to y = 1 * 3 * 2 + 2 = 8, and (1, 0, 0) to x = 1 * 1 * 2 + 1 = 3.
    const glm::mat4 m = mesh->worldMatrix();
    EXPECT_EQ(glm::vec3(m * glm::vec4(0, 1, 0, 1)), glm::vec3(1, 8, 3)) << "object scale 2 times mesh scale 3";
    EXPECT_EQ(glm::vec3(m * glm::vec4(1, 0, 0, 1)), glm::vec3(3, 2, 3));
}

TEST_F(MeshRendererTest, DrawnOnlyWhenVisibleWithAShapeOnAnActiveObject) {
    GameObject* o = engine().createObject("o");
    auto* mesh = o->addComponent<MeshRenderer>();
    EXPECT_TRUE(mesh->drawn());
    // Each condition is broken alone and restored before the next, so every false result has a
    // single cause.
    mesh->visible = false;
    EXPECT_FALSE(mesh->drawn());
    mesh->visible = true;
    mesh->primitive = Primitive::None;
    EXPECT_FALSE(mesh->drawn());
    mesh->primitive = Primitive::Sphere;
    o->setActive(false);
    EXPECT_FALSE(mesh->drawn());
    o->setActive(true);
    mesh->setEnabled(false);
    EXPECT_FALSE(mesh->drawn());
}

} // namespace

/*
 * Checks the camera's conversions between screen pixels and world space, the choice of the main
 * camera and the limits put on its lens values. Pixels count from the top left corner with rows
 * growing downward, while the projection's vertical axis points up, so several tests pin down the
 * direction as well as the amount. The screen size comes from the engine's input and is set before
 * rays are made.
 */
#include "platform/camera.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

class CameraTest : public EngineTest {
protected:
    Camera* makeCamera(const char* name, glm::vec3 position, glm::vec3 euler) {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenRaysAndScreenPointsAreInverses) {
    engine().input().setScreenSize({1080, 1920});
    Camera* camera = makeCamera("Eye", {1, 2, 3}, {-20, 30, 0});
    camera->fieldOfView = 50.0f;
    for (glm::vec2 pixel :
         {glm::vec2(540, 960), glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(100, 1500), glm::vec2(900, 200)}) {
        Ray ray = camera->screenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Any distance along the ray must land on the same pixel; 7 is merely a point well in
        // front of the camera.
        glm::vec3 screen = camera->worldToScreenPoint(ray.getPoint(7.0f));
        EXPECT_NEAR(screen.x, pixel.x, 0.05f) << pixel.x << "," << pixel.y;
        EXPECT_NEAR(screen.y, pixel.y, 0.05f) << pixel.x << "," << pixel.y;
        EXPECT_GT(screen.z, 0.0f);
    }
    Ray centre = camera->screenPointToRay({540, 960});
    EXPECT_GT(glm::dot(centre.direction, camera->transform().forward()), 0.99999f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(glm::distance(centre.origin, camera->transform().position()), camera->nearClipPlane, 1e-5f);
    Ray top = camera->screenPointToRay({540, 0});
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, centre.direction))), 25.0f, 1e-3f)
        << "the screen's top edge is half the vertical field of view up";
    EXPECT_GT(glm::dot(top.direction, camera->transform().up()), 0.0f) << "pixel rows grow downward";
    // A point behind the camera is told apart by its negative z, so callers have to check z before
    // they use x and y.
    EXPECT_LT(camera->worldToScreenPoint(camera->transform().position() - camera->transform().forward()).z, 0.0f);
}

TEST_F(CameraTest, ProjectionMatchesTheRayOfAPixel) {
    engine().input().setScreenSize({540, 960});
    Camera* camera = makeCamera("Eye", {0, 5, 8}, {-35, 10, 0});
    // 135 / 540 = 0.25 across gives 0.25 * 2 - 1 = -0.5, and 720 / 960 = 0.75 down gives 1 - 0.75
    // * 2 = -0.5.
    Ray ray = camera->screenPointToRay({135, 720});
    glm::vec4 clip =
        camera->projectionMatrix(camera->aspect()) * camera->viewMatrix() * glm::vec4(ray.getPoint(20.0f), 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_NEAR(ndc.x, -0.5f, 1e-4f);
    EXPECT_NEAR(ndc.y, -0.5f, 1e-4f);
}

// Both an inactive object and a disabled component take a camera out of the choice, tagged or not,
// and with none left the result is null.
TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera("First", {}, {});
    Camera* tagged = makeCamera("Tagged", {}, {});
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    engine().destroy(&first->gameObject());
    // The destroyed camera gets a frame to go away before the tagged one returns, so the last
    // check also shows that nothing still refers to it.
    frames(1);
    tagged->gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), tagged);
}

// A field of view of 0 would divide by the tangent of zero, and equal near and far planes by their
// difference. The angle is therefore held between 1 and 179 degrees, the near plane above 0 and
// the far plane beyond it.
TEST_F(CameraTest, UnusableClipValuesAreCorrectedSoTheProjectionStaysFinite) {
    Camera* camera = makeCamera("Eye", {}, {});
    camera->fieldOfView = 0.0f;
    camera->nearClipPlane = -1.0f;
    camera->farClipPlane = -5.0f;
    EXPECT_EQ(camera->usedFieldOfView(), 1.0f);
    EXPECT_GT(camera->usedNear(), 0.0f);
    EXPECT_GT(camera->usedFar(), camera->usedNear());
    glm::mat4 p = camera->projectionMatrix(0.5f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    camera->fieldOfView = 400.0f;
    EXPECT_EQ(camera->usedFieldOfView(), 179.0f);
}

} // namespace

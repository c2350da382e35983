/*
 * Opens a scene with two cameras, checks which one is active, and projects world points through
 * its view and projection to show that right, up and ahead come out on the proper side of the
 * screen.
 */
#include "engine/view/camera.h"

#include "engine/support/spy.h"

namespace enginetest {
namespace {

class CameraTest : public EngineTest {};

TEST_F(CameraTest, WorldRightIsScreenRightAndAheadIsInside) {
  openScene(R"({"objects": [{"name": "Cam", "position": [0, 0, -10], "components": [{"kind": "Camera"}]},
                            {"name": "Other", "components": [{"kind": "Camera", "targetImage": null, "depth": 5}]}]})");
  auto* cam = obj("Cam").getComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::active(world()), cam) << "the lowest depth wins";
  glm::mat4 vp = cam->projection(16.0f / 9.0f) * cam->view();
  auto ndc = [&](engine::Vec3 p) {
    engine::Vec4 c = vp * engine::Vec4(p, 1.0f);
    return engine::Vec3(c) / c.w;
  };
  EXPECT_GT(ndc({1, 0, 0}).x, 0.0f);
  EXPECT_GT(ndc({0, 1, 0}).y, 0.0f);
  engine::Vec3 ahead = ndc({0, 0, 0});
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5);
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  obj("Cam").transform().setEulerAngles({0, 90, 0});  // now looking along +x
  vp = cam->projection(1.0f) * cam->view();
  // From (0, 0, -10) the point (10, 0, -15) lies 10 ahead and 5 to the right.
  EXPECT_GT(ndc({10, 0, -15}).x, 0.0f) << "with +x ahead, -z is on the right";
}

}  // namespace
}  // namespace enginetest

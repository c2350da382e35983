/*
 * Runs the two follow cameras, RealCamera and SmoothFollowCS, in small JSON scenes and checks
 * where they aim and settle. The scenes name no target in a field: RealCamera follows the object
 * tagged Pivot and SmoothFollowCS the one tagged Car, and without these both stay still.
 * RealCamera's goal, camPosition, can be checked after one tick, but the transform only closes in
 * on it, so tests of the final position run for seconds first.
 */
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace {

using engine::Vec3;

class CamerasTest : public testing_support::EngineTest {
 protected:
  // The base constructor has already registered the core kinds; the world kinds must join them
  // before openScene meets their names in the JSON.
  CamerasTest() { game::registerWorldKinds(engine::Registry::global()); }
};

TEST_F(CamerasTest, WalkingCameraFollowsAtItsAngleAndDistance) {
  openScene(R"({"objects": [
    {"name": "Hero", "children": [{"name": "Pivot", "tag": "Pivot", "position": [0, 1.5, 0]}]},
    {"name": "Cam", "position": [0, 5, -10], "components": [{"kind": "RealCamera", "DistanceAway": 2}]}]})");
  auto* cam = object("Cam").getComponent<game::RealCamera>();
  ticks(1);
  EXPECT_FLOAT_EQ(cam->rotateAround, -45.0f) << "the target's yaw minus 45";
  // The follow point lies 2 above the pivot, which is at 1.5, hence 3.5.
  Vec3 follow{0, 3.5f, 0};
  // The offset is a rotated (1, 1, 1), whose length is about 1.73, so a DistanceAway of 2 puts the
  // camera about 3.46 units from the target.
  Vec3 d = engine::fromEuler(55, -45, 0) * Vec3{1, 1, 1};
  Vec3 want = follow + Vec3{0, -2, 0} - d * 2.0f;
  EXPECT_NEAR(glm::distance(cam->camPosition, want), 0.0f, 1e-4);
  seconds(3.0);  // closes in at the rate 4
  EXPECT_LT(glm::distance(object("Cam").transform().position(), want), 1e-3);
  // It looks at the target.
  Vec3 toTarget = glm::normalize(Vec3{0, 1.5f, 0} - object("Cam").transform().position());
  EXPECT_GT(glm::dot(object("Cam").transform().forward(), toTarget), 0.9999f);
}

TEST_F(CamerasTest, VerticalAxisMovesTheDistanceWithinItsLimits) {
  openScene(R"({"objects": [{"name": "Pivot", "tag": "Pivot"},
    {"name": "Cam", "components": [{"kind": "RealCamera", "minDistance": 1, "maxDistance": 2}]}]})");
  auto* cam = object("Cam").getComponent<game::RealCamera>();
  eng().input().setAxis("Vertical", 1.0f);
  ticks(5);
  // Exact equality after several ticks with the axis held shows that the distance is clamped and
  // does not overshoot.
  EXPECT_FLOAT_EQ(cam->DistanceAway, 2.0f);
  eng().input().setAxis("Vertical", -1.0f);
  ticks(5);
  EXPECT_FLOAT_EQ(cam->DistanceAway, 1.0f);
}

TEST_F(CamerasTest, WallBetweenPullsTheCameraOut) {
  // A wall on layer 1 stands between the follow point and the wanted spot,
  // which lies behind the target at -x and -z.
  openScene(R"({"objects": [{"name": "Pivot", "tag": "Pivot"},
    {"name": "Wall", "layer": 1, "position": [0, 0, -1.5], "components": [{"kind": "BoxCollider", "size": [20, 20, 0.2]}]},
    {"name": "Cam", "components": [{"kind": "RealCamera", "DistanceAway": 4, "minDistance": 4, "maxDistance": 4,
                                    "DistanceUp": 0, "cameraHeight": 0, "CamOcclusion": 2}]}]})");
  // Equal minimum and maximum pin the distance at 4, which puts the wanted spot beyond the wall.
  // The face towards the target is at -1.5 + 0.1 = -1.4, so the expected z is -0.9.
  auto* cam = object("Cam").getComponent<game::RealCamera>();
  ticks(1);
  // The cast from (0, 2, 0) towards the wanted spot hits the wall's face at
  // z = -1.4; the camera aims half a unit out along the normal (+z).
  EXPECT_NEAR(cam->camPosition.z, -1.4f + 0.5f, 1e-3);
  EXPECT_NEAR(cam->camPosition.y, cam->camMask.y, 1e-5) << "its own height is kept";
  EXPECT_FLOAT_EQ(cam->smooth, 4.0f);
}

TEST_F(CamerasTest, CamerasWithoutTargetsStayPut) {
  openScene(R"({"objects": [{"name": "Cam", "position": [1, 2, 3],
    "components": [{"kind": "RealCamera"}, {"kind": "SmoothFollowCS"}]}]})");
  ticks(10);
  EXPECT_EQ(object("Cam").transform().position(), Vec3(1, 2, 3));
}

TEST_F(CamerasTest, CarCameraSettlesBehindAndAbove) {
  // The camera starts where it would belong if the car faced +z, so it has to swing a quarter turn
  // round the car as well as hold its height.
  openScene(R"({"objects": [{"name": "Car", "tag": "Car", "position": [10, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Cam", "position": [10, 5, -10], "components": [{"kind": "SmoothFollowCS"}]}]})");
  seconds(6.0);
  Vec3 p = object("Cam").transform().position();
  EXPECT_NEAR(p.x, 0.0f, 0.05f) << "10 units behind a car facing +x";
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_NEAR(p.y, 5.0f, 0.05f);
}

TEST_F(CamerasTest, CarCameraTurnsTheShortWay) {
  openScene(R"({"objects": [{"name": "Car", "tag": "Car", "rotation": [0, 350, 0]},
    {"name": "Cam", "rotation": [0, 10, 0], "components": [{"kind": "SmoothFollowCS"}]}]})");
  ticks(1);
  float yaw = object("Cam").transform().eulerAngles().y;
  // From 10 to 350 the short way is 20 degrees down through 0. Turning the long way would give a
  // yaw just above 10 after one tick, which fails both conditions.
  EXPECT_TRUE(yaw < 10.0f || yaw > 350.0f) << yaw;  // through 0, not the long way round
}

}  // namespace

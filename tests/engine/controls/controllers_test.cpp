#include "engine/controls/car_controller.h"
#include "engine/controls/joystick.h"
#include "engine/controls/walk_controller.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/support/spy.h"

#include <cstring>

namespace enginetest {
namespace {

using engine::Vec3;

const char* kWalkScene = R"({"objects": [
  {"name": "Cam", "position": [0, 5, -10], "components": [{"kind": "Camera"}]},
  {"name": "Walker", "components": [{"kind": "WalkController", "speed": 4}]},
  {"name": "Wall", "layer": 1, "position": [0, 1, 6], "components": [{"kind": "BoxCollider", "size": [20, 4, 1]}]}
]})";

class ControllersTest : public EngineTest {};

TEST_F(ControllersTest, WalksRelativeToTheCameraHeading) {
  openScene(kWalkScene);
  eng().input().setAxis("Vertical", 1.0f);
  eng().runFor(1.0);
  Vec3 p = obj("Walker").transform().position();
  EXPECT_NEAR(p.z, 4.0f, 0.1f);  // away from the camera, at 4 m/s
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(obj("Walker").transform().eulerAngles().y, 0.0f, 1e-3);

  // The heading is the camera's when the stick leaves its rest, and is held
  // while the stick is held.
  obj("Cam").transform().setEulerAngles({0, 90, 0});  // the camera now looks along +x
  eng().input().setAxis("Vertical", 0.0f);
  eng().input().setAxis("Horizontal", -1.0f);  // still left of the first heading: -x
  eng().runFor(0.25);
  p = obj("Walker").transform().position();
  EXPECT_NEAR(p.x, -1.0f, 0.1f);
  eng().input().setAxis("Horizontal", 0.0f);
  tick();
  eng().input().setAxis("Horizontal", -1.0f);  // pushed anew: left of the camera is now +z
  eng().runFor(0.25);
  EXPECT_NEAR(obj("Walker").transform().position().z, p.z + 1.0f, 0.1f);
}

// A follow camera that sits a little off the walker's back (as the walk
// camera does) must not bend the walk a little more at every new push.
TEST_F(ControllersTest, PushesAnewKeepTheFacingWhenTheCameraIsNearlyBehind) {
  openScene(R"({"objects": [
    {"name": "Cam", "position": [0, 5, -10], "rotation": [0, -10, 0], "components": [{"kind": "Camera"}]},
    {"name": "Walker", "components": [{"kind": "WalkController", "speed": 4}]}
  ]})");
  for (int push = 0; push < 3; ++push) {
    eng().input().setAxis("Vertical", 1.0f);
    eng().runFor(0.5);
    eng().input().setAxis("Vertical", 0.0f);
    tick();
  }
  Vec3 p = obj("Walker").transform().position();
  EXPECT_NEAR(p.z, 6.0f, 0.2f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(engine::wrapDegrees(obj("Walker").transform().eulerAngles().y + 180.0f), 180.0f, 1e-3);
}

TEST_F(ControllersTest, WallStopsTheWalk) {
  openScene(kWalkScene);
  eng().input().setAxis("Vertical", 1.0f);
  eng().runFor(4.0);
  float z = obj("Walker").transform().position().z;
  EXPECT_LT(z, 5.5f - 0.39f);  // the wall's face minus the walker's radius
  EXPECT_GT(z, 4.5f);
}

TEST_F(ControllersTest, JoystickFeedsTheAxesOnlyWhileDraggedAndShown) {
  openScene(R"({"objects": [{"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "anchoredPosition": [150, 150], "sizeDelta": [200, 200]},
                                     {"kind": "Joystick", "radius": 80}],
     "children": [{"name": "Face", "components": [{"kind": "RectTransform"}, {"kind": "Image"}]},
                  {"name": "Handle", "components": [{"kind": "RectTransform"}, {"kind": "Image"}]}]}]}]})");
  auto& in = eng().input();
  in.setPointer(true, {150 + 40, 150});  // a press on the stick, half way right
  tick();
  tick();
  EXPECT_NEAR(in.axis("Horizontal"), 0.5f, 1e-5);
  EXPECT_NEAR(in.axis("Vertical"), 0.0f, 1e-5);
  in.setPointer(true, {150, 150 + 400});  // dragged far up: held to the rim
  tick();
  tick();
  EXPECT_NEAR(in.axis("Vertical"), 1.0f, 1e-5);
  in.setPointer(false, {150, 550});
  tick();
  tick();
  EXPECT_EQ(in.axis("Vertical"), 0.0f);

  in.setPointer(true, {600, 600});  // a press elsewhere does not grab it
  tick();
  tick();
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  in.setPointer(false, {0, 0});
  tick();

  obj("Face").getComponent<engine::Image>()->setEnabled(false);  // hidden while driving
  in.setPointer(true, {190, 150});
  tick();
  tick();
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  in.setAxis("Horizontal", -1.0f);  // keys still count
  EXPECT_EQ(in.axis("Horizontal"), -1.0f);
}

std::string carScene(bool controlsShown) {
  return std::string(R"({"objects": [
    {"name": "Ground", "components": [{"kind": "GroundPlane"}]},
    {"name": "Controls", "children": [{"name": "Accelerate", "components": [{"kind": "Image", "enabled": )") +
         (controlsShown ? "true" : "false") + R"(}]}]},
    {"name": "Car", "position": [0, 0.6, 0], "components": [
      {"kind": "BoxCollider", "size": [2, 1, 4]}, {"kind": "Rigidbody", "mass": 1000, "freezeRotation": true},
      {"kind": "CarController", "controls": "Controls"}]}]})";
}

// A scripted drive in an engine of its own; the car's end position.
Vec3 drive(bool controlsShown) {
  engine::Engine e(quietConfig());
  e.scenes().setBuildList({{"Drive", "", carScene(controlsShown)}});
  EXPECT_TRUE(e.scenes().open("Drive").ok());
  auto& in = e.input();
  in.setAxis("Vertical", 1.0f);
  e.runFor(2.0);
  in.setAxis("Horizontal", 1.0f);
  e.runFor(1.5);
  in.setAxis("Vertical", -1.0f);
  in.setAxis("Horizontal", 0.0f);
  e.runFor(1.0);
  return e.world().find("Car")->transform().position();
}

TEST_F(ControllersTest, ScriptedDriveIsTheSameEveryRun) {
  Vec3 first = drive(true);
  EXPECT_GT(first.z, 10.0f) << "it drove forward";
  EXPECT_GT(first.x, 1.0f) << "and turned right";
  Vec3 second = drive(true);
  EXPECT_EQ(std::memcmp(&first, &second, sizeof(Vec3)), 0);
}

// The car of carScene with a wall across its way 12 m ahead.
std::string carBeforeAWall() {
  std::string scene = carScene(true);
  scene.insert(scene.rfind("]}"), R"(,
    {"name": "Wall", "layer": 1, "position": [0, 1, 12], "components": [{"kind": "BoxCollider", "size": [20, 2, 1]}]})");
  return scene;
}

// A wall stops the car; reversing away from it acts at once.
TEST_F(ControllersTest, ReverseActsAtOnceAfterAWall) {
  openScene(carBeforeAWall());
  auto& in = eng().input();
  in.setAxis("Vertical", 1.0f);
  eng().runFor(4.0);
  auto* car = obj("Car").getComponent<engine::CarController>();
  float stopped = obj("Car").transform().position().z;
  EXPECT_LT(stopped, 10.0f) << "the wall holds it";
  EXPECT_NEAR(car->speed(), 0.0f, 0.5f);
  in.setAxis("Vertical", -1.0f);
  eng().runFor(0.25);
  EXPECT_LT(car->speed(), -1.0f);
  EXPECT_LT(obj("Car").transform().position().z, stopped - 0.1f);
}

// Pushed against a wall the car hardly moves, yet steering still turns it
// away, so the player is not stuck until reversing.
TEST_F(ControllersTest, SteersAwayFromAWallItPushesAgainst) {
  openScene(carBeforeAWall());
  auto& in = eng().input();
  in.setAxis("Vertical", 1.0f);
  eng().runFor(4.0);
  ASSERT_LT(obj("Car").transform().position().z, 10.0f) << "the wall holds it";
  in.setAxis("Horizontal", -1.0f);
  eng().runFor(3.0);
  float yaw = engine::wrapDegrees(obj("Car").transform().eulerAngles().y);
  EXPECT_LT(yaw, 310.0f) << "it turned left";
  EXPECT_GT(yaw, 250.0f) << "but no faster than at a crawl";
  in.setAxis("Horizontal", 0.0f);
  eng().runFor(1.0);
  EXPECT_LT(obj("Car").transform().position().x, -1.0f) << "and drives off along the wall";
}

TEST_F(ControllersTest, CarStaysWhileItsControlsAreHidden) {
  Vec3 p = drive(false);
  EXPECT_NEAR(p.x, 0.0f, 1e-3);
  EXPECT_NEAR(p.z, 0.0f, 1e-3);
}

}  // namespace
}  // namespace enginetest

// The sandbox world: walk, switch to driving, drive, with both follow cameras
// and the minimap running.

#include <algorithm>
#include <cmath>

#include "engine/controls/walk_controller.h"
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "world/map_canvas_controller.h"
#include "world/map_marker.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace {

class SandboxTest : public testing_support::EngineTest {
 protected:
  SandboxTest() {
    game::registerWorldKinds(engine::Registry::global());
  }
  void SetUp() override {
    // Loads the build list from the source tree, and stops here if that fails, since no scene
    // could then be opened by name.
    auto s = eng().scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/tests/fixtures/sandbox/scenes/build.json");
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(eng().scenes().open("Sandbox").ok());
  }
};

TEST_F(SandboxTest, WalkThenDrive) {
  ticks(2);
  engine::Vec3 start = object("Player").transform().position();
  eng().input().setAxis("Vertical", 1.0f);
  seconds(2.0);
  engine::Vec3 walked = object("Player").transform().position();
  EXPECT_GT(glm::distance(walked, start), 8.0f);
  // The walking camera keeps up.
  EXPECT_LT(glm::distance(object("Main Camera").transform().position(), walked), 20.0f);

  // The tap goes through the input queue like a player's, so it takes effect on the next tick and
  // not at once.
  eng().input().queueTap(object("GetInCar").id());
  ticks(1);
  EXPECT_FALSE(object("Player").activeSelf());
  EXPECT_TRUE(object("Main Camera").getComponent<game::SmoothFollowCS>()->enabled());
  EXPECT_FALSE(object("Main Camera").getComponent<game::RealCamera>()->enabled());

  engine::Vec3 carStart = object("Car").transform().position();
  // The vertical axis is still held at 1 from the walk, and the same input now drives the car.
  seconds(3.0);
  engine::Vec3 car = object("Car").transform().position();
  EXPECT_GT(glm::distance(car, carStart), 10.0f);
  EXPECT_LT(glm::distance(object("Main Camera").transform().position(), car), 14.0f);
}

// A held stick walks a straight line in the screen direction it was pushed
// in, while the walking camera swings round behind the walker.
TEST_F(SandboxTest, AHeldStickWalksStraight) {
  struct Case {
    const char* name;
    float horizontal, vertical;
  };
  const Case cases[] = {{"forward", 0.0f, 1.0f},      {"forward, part way", 0.0f, 0.5f}, {"right", 1.0f, 0.0f},
                        {"left", -1.0f, 0.0f},        {"back", 0.0f, -1.0f},             {"diagonal", 0.7f, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each direction, so that neither the walker's heading nor the camera's
    // position carries over.
    ASSERT_TRUE(eng().scenes().open("Sandbox").ok());
    ticks(2);
    engine::Transform& walker = object("Player").transform();
    walker.setPosition({60.0f, 0.0f, -60.0f});  // open ground all round
    ticks(120);                                 // the camera catches up
    const auto* walk = object("Player").getComponent<engine::WalkController>();
    ASSERT_NE(walk, nullptr);
    const engine::Vec3 start = walker.position();
    // Taken once, before the camera starts to swing. If the walker followed the camera's current
    // heading instead, its path would curve away from this vector.
    const engine::Vec3 expected = walk->worldDirection(c.horizontal, c.vertical);
    eng().input().setAxis("Horizontal", c.horizontal);
    eng().input().setAxis("Vertical", c.vertical);
    float worstDrift = 0.0f, worstTurn = 0.0f;
    engine::Vec3 last = start;
    float lastYaw = walker.eulerAngles().y;
    for (int i = 0; i < 180; ++i) {
      ticks(1);
      engine::Vec3 step = walker.position() - last;
      last = walker.position();
      if (glm::length(step) > 1e-4f) {
        // The height is dropped, so only the heading on the ground counts. The minimum keeps
        // rounding from passing acos a value above 1, which would give NaN.
        float cosine = glm::dot(glm::normalize(engine::Vec3{step.x, 0.0f, step.z}), expected / glm::length(expected));
        worstDrift = std::max(worstDrift, glm::degrees(std::acos(std::min(1.0f, cosine))));
      }
      float yaw = walker.eulerAngles().y;
      // The remainder takes the short way round: from 359 to 1 degree is a difference of -358,
      // which becomes 2. Times 60 ticks, that is 120 degrees a second.
      worstTurn = std::max(worstTurn, std::fabs(std::remainder(yaw - lastYaw, 360.0f)) * 60.0f);
      lastYaw = yaw;
    }
    eng().input().setAxis("Horizontal", 0.0f);
    eng().input().setAxis("Vertical", 0.0f);
    EXPECT_LT(worstDrift, 0.5f) << "degrees off the pushed direction";
    EXPECT_LE(worstTurn, walk->turnSpeed + 1.0f) << "degrees a second";
    // Distance for 180 ticks, which is 3 seconds. A half push gives half the speed, and the
    // diagonal of 0.7 and 0.7 has a length of about 0.99, so it walks at almost full speed.
    // Lengths above 1 are capped. The check allows 3 percent for starting up.
    float wanted = walk->speed * std::min(1.0f, std::hypot(c.horizontal, c.vertical)) * 3.0f;
    EXPECT_NEAR(glm::distance(walker.position(), start), wanted, 0.03f * wanted);
    // By now it faces where it walks.
    float facing = glm::degrees(std::atan2(expected.x, expected.z));
    // The wrapped difference lets 359.5 and 0 degrees count as half a degree apart.
    EXPECT_NEAR(std::remainder(walker.eulerAngles().y - facing, 360.0f), 0.0f, 1.0f);
  }
}

TEST_F(SandboxTest, MinimapShowsTheNearMarkers) {
  ticks(3);
  int shown = 0;
  // Each visible marker adds one, as the bool converts to 0 or 1.
  for (auto* m : world().findAll<game::MapMarker>()) shown += m->isVisible();
  EXPECT_GT(shown, 10);
  EXPECT_LT(shown, 50);  // the far end of the spiral is beyond the radar
  for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

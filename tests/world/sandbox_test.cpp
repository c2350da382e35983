// The sandbox world: walk, switch to driving, drive, with both follow cameras
// and the minimap running.

#include "engine/controls/walk_controller.h"
#include "engine/ui/ui.h"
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
    game::MapCanvasController::_instance = nullptr;
  }
  void SetUp() override {
    auto s = eng().scenes().loadBuildList(std::string(ROOSTER_SOURCE_DIR) + "/tests/fixtures/sandbox/scenes/build.json");
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(eng().scenes().open("Sandbox").ok());
    engine::installUi(eng());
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

  eng().input().queueTap(object("GetInCar").id());
  ticks(1);
  EXPECT_FALSE(object("Player").activeSelf());
  EXPECT_TRUE(object("Main Camera").getComponent<game::SmoothFollowCS>()->enabled());
  EXPECT_FALSE(object("Main Camera").getComponent<game::RealCamera>()->enabled());

  engine::Vec3 carStart = object("Car").transform().position();
  seconds(3.0);
  engine::Vec3 car = object("Car").transform().position();
  EXPECT_GT(glm::distance(car, carStart), 10.0f);
  EXPECT_LT(glm::distance(object("Main Camera").transform().position(), car), 14.0f);
}

TEST_F(SandboxTest, MinimapShowsTheNearMarkers) {
  ticks(3);
  int shown = 0;
  for (auto* m : world().findAll<game::MapMarker>()) shown += m->isVisible();
  EXPECT_GT(shown, 10);
  EXPECT_LT(shown, 50);  // the far end of the spiral is beyond the radar
  for (const auto& line : eng().log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

/*
 * Drives a walking agent through a real engine and checks where it stands after a known number of
 * ticks. The fixture opens a scene with one walker, and the tests set a destination, tick and read
 * back position, velocity and facing. A tick is a sixtieth of a second, so at 2 units a second 30
 * ticks cover one unit. Between them the tests cover arrival, holding and resuming, refused
 * destinations and gradual turning.
 */
#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/engine.h"

namespace engine {
namespace {

// One engine serves a whole test, and openWalker puts a new scene in it for each table row, so a
// row starts from the origin again. The accessors look the walker up at each call for that reason:
// a reference kept from one row would not be the next row's walker.
class NavAgentTest : public ::testing::Test {
 protected:
  // A walker at (0, 0.5, 0) facing +z, at 2 units a second.
  void openWalker(float stoppingDistance, float angularSpeed = 0.0f) {
    const std::string scene = R"({"objects": [{"name": "Walker", "position": [0, 0.5, 0], "components": [
        {"kind": "NavAgent", "speed": 2, "stoppingDistance": )" + std::to_string(stoppingDistance) +
                              R"(, "angularSpeed": )" + std::to_string(angularSpeed) + "}]}]}";
    engine.scenes().setBuildList({SceneEntry{"T", "", scene}});
    auto s = engine.scenes().open("T");
    ASSERT_TRUE(s.ok()) << s.error();
  }
  GameObject& walker() { return *engine.world().find("Walker"); }
  NavAgent& agent() { return *walker().getComponent<NavAgent>(); }
  Vec3 position() { return walker().transform().position(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.tick();
  }
  // Static, as it runs while the fixture's engine member is still being built.
  static Engine::Config quiet() {
    Engine::Config c;
    c.echoLog = false;
    return c;
  }
  Engine engine{quiet()};
};

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The destination's height is ignored: it is given as 3 or 0, and the walker stays at 0.5. With a
// stopping distance of 1.25 it ends at 10 - 1.25 = 8.75, and a goal 2 away within a distance of 3
// moves it not at all.
TEST_F(NavAgentTest, WalksStraightOverTheGroundAndStopsWithinTheStoppingDistance) {
  struct Case {
    const char* name;
    float stoppingDistance;
    Vec3 destination;
    Vec3 end;
  } cases[] = {
      {"to the point", 0.0f, {10, 3, 0}, {10, 0.5f, 0}},
      {"short of it by the stopping distance", 1.25f, {10, 3, 0}, {8.75f, 0.5f, 0}},
      {"already within it", 3.0f, {0, 0, 2}, {0, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWalker(c.stoppingDistance);
    ASSERT_TRUE(agent().setDestination(c.destination));
    EXPECT_TRUE(agent().hasPath());
    ticks(60);
    // The row that starts within its stopping distance has no walk to look at half way.
    if (c.end != Vec3(0, 0.5f, 0)) {
      expectNear(position(), {2, 0.5f, 0});
      expectNear(agent().velocity(), {2, 0, 0});
      expectNear(walker().transform().forward(), {1, 0, 0});
      // Measured to the destination and not to the stopping point, so it is 10 - 2 = 8 in both
      // walking rows.
      EXPECT_NEAR(agent().remainingDistance(), 8.0f, 1e-4f);
    }
    // The 8 units left need 4 seconds at most, so the walker has long been standing when it is
    // checked.
    engine.runFor(10.0);
    expectNear(position(), c.end);
    expectNear(agent().velocity(), Vec3(0.0f));
    EXPECT_LE(agent().remainingDistance(), c.stoppingDistance + 1e-4f);
    // Arriving does not drop the path.
    EXPECT_TRUE(agent().hasPath());
  }
}

TEST_F(NavAgentTest, StoppedDisabledOrAtTimeScaleZeroItHoldsAndThenCarriesOn) {
  struct Case {
    const char* name;
    // Called with true to hold the agent and with false to let it go.
    std::function<void(Engine&, NavAgent&, bool)> hold;
  } cases[] = {
      {"stop and resume", [](Engine&, NavAgent& a, bool on) { on ? a.stop() : a.resume(); }},
      {"disabled", [](Engine&, NavAgent& a, bool on) { a.setEnabled(!on); }},
      {"time scale 0", [](Engine& e, NavAgent&, bool on) { e.clock().setTimeScale(on ? 0.0f : 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWalker(0.0f);
    agent().setDestination({0, 0, 10});
    ticks(30);
    expectNear(position(), {0, 0.5f, 1});
    c.hold(engine, agent(), true);
    ticks(60);
    // Walking on would have brought it to z = 3 by now.
    expectNear(position(), {0, 0.5f, 1});
    expectNear(agent().velocity(), Vec3(0.0f));
    c.hold(engine, agent(), false);
    EXPECT_FALSE(agent().isStopped());
    ticks(30);
    // Only the 30 ticks after the release count. Time spent held is not made up for.
    expectNear(position(), {0, 0.5f, 2});
  }
}

TEST_F(NavAgentTest, RefusesANonFiniteDestinationAndKeepsItsPath) {
  openWalker(0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(agent().setDestination({nan, 0, 0}));
  // Nothing was set before the refusal, so there is no path to keep. The second refusal comes with
  // one set, and that one must survive.
  EXPECT_FALSE(agent().hasPath());
  agent().setDestination({4, 0, 0});
  EXPECT_FALSE(agent().setDestination({0, 0, std::numeric_limits<float>::infinity()}));
  // One line for each refusal.
  EXPECT_EQ(engine.log().countContaining("non-finite destination"), 2);
  EXPECT_EQ(agent().destination(), Vec3(4, 0, 0));
  engine.runFor(3.0);
  expectNear(position(), {4, 0.5f, 0});
}

TEST_F(NavAgentTest, AnAngularSpeedTurnsItGraduallyTowardsTheWayItGoes) {
  // A turning speed of 0, the default in this fixture, faces the walker along its way by the first
  // check at one second. Here it is 90 degrees a second.
  openWalker(0.0f, 90.0f);
  agent().setDestination({-20, 0, 0});
  ticks(30);  // half a second at 90 degrees a second
  const Vec3 f = walker().transform().forward();
  // Rounding can push the dot product just over 1, where acos gives NaN, hence the clamp. The
  // angle has no sign, so the next check tells that the turn went left.
  EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(f, kForward), -1.0f, 1.0f))), 45.0f, 0.5f);
  EXPECT_LT(f.x, 0.0f);
  // 1.5 seconds would allow 135 degrees, but the turn must stop at the 90 it needs. In that time
  // it walks 3 units at most, so the goal 20 away is not reached.
  ticks(60);
  expectNear(walker().transform().forward(), {-1, 0, 0});
}

}  // namespace
}  // namespace engine

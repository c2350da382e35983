#include "engine/time/clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/support/spy.h"

namespace enginetest {
namespace {

using engine::Clock;
using ::testing::ElementsAreArray;

TEST(ClockTest, RefusedTimeScalesKeepTheOldOne) {
  struct Case {
    float scale;
    bool accepted;
  };
  for (Case c : {Case{0.0f, true}, Case{0.25f, true}, Case{3.0f, true}, Case{-1.0f, false},
                 Case{std::numeric_limits<float>::quiet_NaN(), false}, Case{std::numeric_limits<float>::infinity(), false}}) {
    Clock clock;
    ASSERT_TRUE(clock.setTimeScale(0.5f));
    EXPECT_EQ(clock.setTimeScale(c.scale), c.accepted) << c.scale;
    EXPECT_EQ(clock.timeScale(), c.accepted ? c.scale : 0.5f) << c.scale;
  }
}

TEST(ClockTest, ScaledTimeFollowsTheScaleFromTheNextTickAndRealTimeDoesNot) {
  Clock clock;
  for (int i = 0; i < 60; ++i) clock.advance();
  EXPECT_EQ(clock.time(), 1.0);
  EXPECT_EQ(clock.deltaTime(), Clock::kTickSeconds);

  clock.setTimeScale(0.0f);
  EXPECT_EQ(clock.deltaTime(), Clock::kTickSeconds) << "the current tick keeps its step";
  for (int i = 0; i < 60; ++i) clock.advance();
  EXPECT_EQ(clock.time(), 1.0);
  EXPECT_EQ(clock.deltaTime(), 0.0f);
  EXPECT_EQ(clock.unscaledTime(), 2.0);
  EXPECT_EQ(clock.unscaledDeltaTime(), Clock::kTickSeconds);

  clock.setTimeScale(0.5f);
  for (int i = 0; i < 120; ++i) clock.advance();
  EXPECT_EQ(clock.time(), 2.0);
  EXPECT_EQ(clock.unscaledTime(), 4.0);
  EXPECT_EQ(clock.ticks(), 240);
}

// Waits are compared in units; delays of whole ticks must convert exactly.
TEST(ClockTest, WholeTickDelaysConvertExactly) {
  for (auto [seconds, ticks] : {std::pair{0.1, 6}, {0.5, 30}, {2.0, 120}, {1.0 / 60, 1}, {0.05, 3}})
    EXPECT_EQ(Clock::toUnits(seconds), ticks * Clock::kUnitsPerTick) << seconds;
  EXPECT_EQ(Clock::toSeconds(Clock::toUnits(0.1) * 10), 1.0);
}

class TimeScaleTest : public EngineTest {};

TEST_F(TimeScaleTest, AtScaleZeroFramesRunWithNoTimeAndNoPhysicsStepRuns) {
  addSpy("A");
  std::vector<float> deltas;
  actions()["A.frame"] = [this, &deltas](Spy&) { deltas.push_back(eng().clock().deltaTime()); };
  eng().setAfterPhysicsHook([](float dt) { events().push_back("physics world " + std::to_string(dt > 0)); });
  tick();
  events().push_back("scale 0");
  eng().clock().setTimeScale(0.0f);
  tick(2);
  events().push_back("scale 1");
  eng().clock().setTimeScale(1.0f);
  tick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({
                            "A.wake", "A.enabled",
                            "A.start", "A.physics", "physics world 1", "A.frame", "A.after",
                            "scale 0",
                            "A.frame", "A.after",
                            "A.frame", "A.after",
                            "scale 1",
                            "A.physics", "physics world 1", "A.frame", "A.after",
                        }));
  EXPECT_THAT(deltas, ElementsAreArray<float>({Clock::kTickSeconds, 0.0f, 0.0f, Clock::kTickSeconds}));
}

// A component enabled at scale 0 still starts before its first frame step.
TEST_F(TimeScaleTest, StartsRunAtScaleZero) {
  eng().clock().setTimeScale(0.0f);
  Spy& a = addSpy("A");
  a.setEnabled(false);
  tick();
  a.setEnabled(true);
  events().push_back("enabled");
  tick();
  EXPECT_THAT(events(), ElementsAreArray<std::string>({"A.wake", "A.enabled", "A.disabled", "A.enabled", "enabled",
                                                        "A.start", "A.frame", "A.after"}));
}

}  // namespace
}  // namespace enginetest

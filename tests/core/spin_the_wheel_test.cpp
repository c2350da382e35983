/*
 * Lets a wheel-turning routine run tick by tick in a test engine and checks the angle it shows,
 * the curve it draws and when its two callbacks fire. spin() builds the settings with callbacks
 * that append to events, start() hands them to the wheel's label as a routine, and the tests then
 * advance ticks and read angle() and events. A tick is worth 1/60 s at time scale 1.
 */
#include "core/spin_the_wheel.h"

#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimationCurve;
using game::WheelSpin;

// Curves that hold one value: the first frame's angle tells which was drawn.
AnimationCurve flat(float v) { return AnimationCurve::linear(0.0f, v, 1.0f, v); }

class SpinTheWheelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    openScene(R"({"objects": [{"name": "Wheel", "rotation": [0, 0, 30], "components": [{"kind": "Label"}]}]})");
    wheel = &object("Wheel");
    ticks(1);  // routines start inside a frame, which has a frame time
  }
  float angle() { return game::wheelAngle(*wheel); }
  WheelSpin spin(std::vector<AnimationCurve> curves) {
    WheelSpin s;
    s.wheel = wheel;
    s.curves = std::move(curves);
    s.onBegin = [this] { events.push_back("begin"); };
    s.onEnd = [this] { events.push_back("end@" + std::to_string(eng().clock().ticks())); };
    return s;
  }
  // The routine runs up to its first wait inside this call, so tests can read the first frame's
  // angle before any tick.
  void start(WheelSpin s, float time, float target) {
    wheel->getComponent<engine::Label>()->startRoutine(game::SpinTheWheel(std::move(s), time, target));
  }

  engine::GameObject* wheel = nullptr;
  std::vector<std::string> events;
};

TEST_F(SpinTheWheelTest, FollowsTheCurveFromTheStartAngleThenSetsTheTargetExactly) {
  // Ends at half the sweep: the final setting must still put it on the target.
  start(spin({AnimationCurve::linear(0.0f, 0.0f, 1.0f, 0.5f)}), 1.0f, 400.0f);
  EXPECT_THAT(events, testing::ElementsAre("begin"));
  EXPECT_NEAR(angle(), 30.0f, 1e-3) << "the first frame shows the curve at 0";
  ticks(30);
  // 30 of 60 frames put the curve at 0.25, so the sweep of 400 - 30 = 370 gives 122.5 degrees. One
  // frame is about 3 degrees, so a slip of a single frame fails.
  EXPECT_NEAR(angle(), 30.0f + 370.0f * 0.5f * 0.5f, 0.5f);
  ticks(28);
  EXPECT_EQ(events.size(), 1u) << "still turning just before the time is up";
  ticks(3);  // a float timer summing 1/60 may need one frame more
  ASSERT_EQ(events.size(), 2u);
  // The curve alone would stop at 30 + 185 = 215 degrees.
  EXPECT_NEAR(angle(), 40.0f, 1e-2) << "400 degrees rests at 40";
}

TEST_F(SpinTheWheelTest, TiltIsResetAndTimerStartSkipsAhead) {
  wheel->transform().setEulerAngles({10.0f, 20.0f, 30.0f});
  WheelSpin s = spin({AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f)});
  s.timerStart = 0.5f;
  start(std::move(s), 5.0f, 390.0f);
  engine::Vec3 e = wheel->transform().eulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3);
  EXPECT_NEAR(e.y, 0.0f, 1e-3);
  EXPECT_NEAR(e.z, 30.0f + 360.0f * 0.1f, 1e-2) << "the first frame shows the curve at 0.5 / 5";
}

TEST_F(SpinTheWheelTest, CurveComesFromTheSharedOrANewGeneratorAndTheLogNamesTheCount) {
  const std::vector<AnimationCurve> curves{flat(0.0f), flat(0.25f), flat(0.5f)};
  for (bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "new generator" : "shared generator");
    // Both generators start from the same seed, and the test must draw in the routine's order or
    // the two streams drift apart.
    eng().random().reseed(11);
    engine::Random expected(11);
    int32_t index = fresh ? expected.spawn().range(0, 3) : expected.range(0, 3);
    wheel->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    WheelSpin s = spin(curves);
    s.newGenerator = fresh;
    s.logLine = fresh ? "" : "Animation Curve is:";
    start(std::move(s), 1.0f, 720.0f);
    EXPECT_NEAR(angle(), std::fmod(720.0f * 0.25f * static_cast<float>(index), 360.0f), 1e-2);
    EXPECT_EQ(eng().random().next(), expected.next()) << "one draw from the shared generator either way";
    // The log is not cleared between rounds: the first round writes the line, and the second, with
    // an empty logLine, must leave the total at 1.
    EXPECT_EQ(eng().log().count("Animation Curve is:3"), 1) << "the count, not the index; none without a line";
    // Outlasts the one-second spin, so the old routine cannot turn the wheel during the next
    // round.
    ticks(61);
  }
}

TEST_F(SpinTheWheelTest, StandsStillAtTimeScaleZero) {
  start(spin({AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f)}), 1.0f, 390.0f);
  ticks(20);
  eng().clock().setTimeScale(0.0f);
  ticks(1);  // shows the time already counted
  const float held = angle();
  ticks(120);
  EXPECT_FLOAT_EQ(angle(), held);
  EXPECT_EQ(events.size(), 1u);
  eng().clock().setTimeScale(1.0f);
  // 20 + 45 ticks pass the 60 needed, whereas 45 would fall short if the pause had lost the time
  // already counted.
  ticks(45);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(SpinTheWheelTest, WithoutCurvesOrWheelItEndsWithoutFault) {
  start(spin({}), 5.0f, 450.0f);
  EXPECT_EQ(events.size(), 2u) << "no curve: straight onto the target";
  EXPECT_NEAR(angle(), 90.0f, 1e-2);

  events.clear();
  WheelSpin s = spin({AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f)});
  s.wheel = nullptr;
  start(std::move(s), 0.5f, 400.0f);
  ticks(40);
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace

/*
 * Turns a wheel across many frames: each pass samples the chosen curve at the elapsed share of the
 * time, sets the angle and waits a frame.
 */
#include "core/spin_the_wheel.h"

#include "engine/engine.h"

namespace game {

float wheelAngle(const engine::GameObject& wheel) { return wheel.transform().eulerAngles().z; }

namespace {

void setWheelAngle(const engine::ObjectRef& wheel, float degrees) {
  if (engine::GameObject* w = wheel.get()) w->transform().setEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace

engine::Routine SpinTheWheel(WheelSpin spin, float time, float maxAngle) {
  engine::Engine& eng = engine::Engine::current();
  if (spin.onBegin) spin.onBegin();
  float timer = spin.timerStart;
  const engine::GameObject* w = spin.wheel.get();
  const float startAngle = w ? wheelAngle(*w) : 0.0f;
  // From 90 to a target of 810 the sweep is 720; a curve value of 0.5 gives 0.5 * 720 + 90 = 450,
  // and the final write gives 720 + 90 = 810.
  maxAngle -= startAngle;  // from here on, the sweep still to cover
  const auto count = static_cast<int32_t>(spin.curves.size());
  int32_t animationCurveNumber = 0;
  if (spin.newGenerator) {
    engine::Random fresh = eng.random().spawn();
    animationCurveNumber = fresh.range(0, count);
  } else {
    animationCurveNumber = eng.random().range(0, count);
  }
  if (!spin.logLine.empty()) eng.log().info(spin.logLine + std::to_string(count));
  // The count check protects the index into an empty list. With a time and a timerStart of 0 the
  // loop is not entered, so nothing is divided by zero.
  while (count > 0 && timer < time) {
    const float v = spin.curves[static_cast<size_t>(animationCurveNumber)].evaluate(timer / time);
    setWheelAngle(spin.wheel, maxAngle * v + startAngle);
    timer += eng.clock().deltaTime();
    co_await engine::nextFrame();
  }
  setWheelAngle(spin.wheel, maxAngle + startAngle);
  if (spin.onEnd) spin.onEnd();
}

}  // namespace game

#pragma once
// The wheel-spin routine that every wheel of the game turns with: from the
// wheel's current angle to a target angle over a given time, along one of
// the wheel's easing curves chosen at random, then exactly onto the target.
//
// A curve gives the fraction of the sweep covered (0 at the start angle, 1
// on the target; above 1 turns past it) at each fraction of the time. The
// angle is the wheel's roll in degrees, written in the scene's frame with
// any tilt about the other axes reset. The hooks run inside the routine, so
// a routine started on a component must only capture that component.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace game {

struct WheelSpin {
  engine::ObjectRef wheel;  // the object that turns
  std::vector<engine::AnimationCurve> curves;
  float timerStart = 0.0f;     // seconds already counted when the turn begins
  bool newGenerator = false;   // draw the curve from a new generator, not the shared one
  std::string logLine;         // written followed by the number of curves; empty: none
  std::function<void()> onBegin;  // first thing of the first step
  std::function<void()> onEnd;    // once the wheel is on the target
};

// With no curves the wheel goes straight onto the target. A wheel object
// that goes away mid-spin is skipped; the hooks still run.
engine::Routine SpinTheWheel(WheelSpin spin, float time, float maxAngle);

// The wheel's roll as the platform reports it, in [0, 360).
float wheelAngle(const engine::GameObject& wheel);

}  // namespace game

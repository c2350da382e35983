#pragma once
// The tick's tap phase: taps queued on the input (by object or at a canvas
// point) click buttons. The engine runs it after the physics phase.

#include "engine/input/input.h"

namespace engine {

class World;

class TapPhase {
 public:
  // A tap on an object clicks that object's button (an error line when the
  // object is gone or has none); a tap at a point clicks what the hit test
  // finds, if anything.
  void run(World& world, const Input::Tap& tap);
};

}  // namespace engine

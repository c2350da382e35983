#pragma once
// Walks its object over the ground from the axes "Horizontal" and "Vertical",
// relative to the heading of the active camera: up on the stick walks away
// from the camera. It turns the object to face the way it walks, and a line
// cast against `blockingLayers` keeps it out of walls (it slides along them).
// It only runs while its object is on.

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace engine {

class WalkController : public Component {
 public:
  static void describe(KindBuilder<WalkController>& k);

  float speed = 5.0f;          // metres per second at full deflection
  float radius = 0.4f;         // how close it may come to a wall, metres
  int32_t blockingLayers = 2;  // layer mask of walls

  // The direction of travel for axis values, in the world (unit or zero).
  Vec3 worldDirection(float horizontal, float vertical) const;

 protected:
  void frameStep() override;
};

}  // namespace engine

#pragma once
// Walks its object straight to a destination over flat ground, following
// game time (still at time scale 0 and while disabled). The object's height
// stays as it is; distances are measured across the ground (x and z).
// While it moves, the object turns to face the way it goes: at once, or at
// most `angularSpeed` degrees a second when that is above 0. It stops once
// it is within `stoppingDistance` of the destination, and never passes it.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class NavAgent : public Component {
 public:
  static void describe(KindBuilder<NavAgent>& k);

  float speed = 3.5f;             // units per second
  float stoppingDistance = 0.0f;  // units across the ground
  float angularSpeed = 0.0f;      // degrees per second; 0 or less turns at once

  // False, with an error line, for a non-finite destination (the old path
  // stays). Does not change isStopped.
  bool setDestination(Vec3 destination);
  Vec3 destination() const { return destination_; }
  void resetPath();
  bool hasPath() const { return hasPath_; }
  // Across the ground to the destination; 0 without a path.
  float remainingDistance() const;

  bool isStopped() const { return stopped_; }
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }

  // Units per second of the last frame step; zero when it did not move.
  Vec3 velocity() const { return velocity_; }

 protected:
  void frameStep() override;
  void onDisabled() override { velocity_ = Vec3{0.0f}; }

 private:
  Vec3 destination_{0.0f};
  bool hasPath_ = false;
  bool stopped_ = false;
  Vec3 velocity_{0.0f};
};

}  // namespace engine

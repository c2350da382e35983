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

// Drives a car with a simulated rigid body from the axes: "Vertical" above 0
// accelerates, below 0 brakes and then reverses; "Horizontal" steers, more
// the faster it goes. It drives only while its driving controls are shown
// (the `controls` object on, and its first child's image enabled); otherwise
// it rolls to a stop.
class CarController : public Component {
 public:
  static void describe(KindBuilder<CarController>& k);

  ObjectRef controls;
  float maxSpeed = 16.0f;      // metres per second
  float reverseSpeed = 5.0f;   // metres per second
  float acceleration = 7.0f;   // metres per second squared
  float braking = 18.0f;       // metres per second squared
  float rolling = 3.0f;        // slowing with no throttle, metres per second squared
  float steering = 90.0f;      // degrees per second at full speed and full lock

  float speed() const { return speed_; }
  bool driving() const;

 protected:
  void physicsStep() override;
  void onCollision(GameObject& other) override;

 private:
  float speed_ = 0.0f;
};

}  // namespace engine

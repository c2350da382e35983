#pragma once
// Drives a car with a simulated rigid body from the axes: "Vertical" above 0
// accelerates, below 0 brakes and then reverses; "Horizontal" steers, more
// the faster it goes (held by a wall, as if crawling). It drives only while its driving controls are shown
// (the `controls` object on, and its first child's image enabled); otherwise
// it rolls to a stop.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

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
  static constexpr float kCrawl = 0.4f;  // share of maxSpeed a blocked car steers at
  float speed_ = 0.0f;
  bool blocked_ = false;  // the body did not follow the last commanded speed
};

}  // namespace engine

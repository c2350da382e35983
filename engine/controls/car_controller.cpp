#include "engine/controls/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"

namespace engine {

void CarController::describe(KindBuilder<CarController>& k) {
  k.field("controls", &CarController::controls)
      .field("maxSpeed", &CarController::maxSpeed)
      .field("reverseSpeed", &CarController::reverseSpeed)
      .field("acceleration", &CarController::acceleration)
      .field("braking", &CarController::braking)
      .field("rolling", &CarController::rolling)
      .field("steering", &CarController::steering);
}

bool CarController::driving() const {
  GameObject* c = controls.get();
  if (!c || !c->activeInHierarchy()) return false;
  GameObject* first = c->childCount() > 0 ? c->child(0) : nullptr;
  const Image* image = first ? first->getComponent<Image>() : nullptr;
  return !image || image->enabled();
}

void CarController::physicsStep() {
  World& w = object().world();
  Input& in = w.use<Input>();
  float dt = w.clock().deltaTime();
  float throttle = 0.0f, steer = 0.0f;
  if (driving()) {
    throttle = in.axis("Vertical");
    steer = in.axis("Horizontal");
  }
  Transform& t = object().transform();
  Rigidbody* body = object().getComponent<Rigidbody>();
  if (body && speed_ != 0.0f) {
    // Something holds the car (a wall it pushes against): its speed is what
    // it really does, so that reversing away acts at once.
    float actual = glm::dot(body->velocity(), horizontalDirection(t.forward()));
    blocked_ = std::fabs(actual) < 0.5f * std::fabs(speed_) || actual * speed_ < 0.0f;
    if (blocked_) speed_ = actual * speed_ > 0.0f ? actual : 0.0f;
  }
  if (throttle > 0.0f) {
    speed_ = speed_ < 0.0f ? std::min(0.0f, speed_ + braking * dt) : std::min(maxSpeed, speed_ + acceleration * throttle * dt);
  } else if (throttle < 0.0f) {
    speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - braking * dt) : std::max(-reverseSpeed, speed_ + acceleration * throttle * dt);
  } else {
    speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - rolling * dt) : std::min(0.0f, speed_ + rolling * dt);
  }
  // Held by a wall the car hardly moves, yet the player steers away from it:
  // it turns as if crawling the way the throttle pushes.
  float turning = speed_;
  if (blocked_ && throttle != 0.0f && std::fabs(speed_) < kCrawl * maxSpeed) turning = std::copysign(kCrawl * maxSpeed, throttle);
  if (turning != 0.0f && steer != 0.0f) {
    float yaw = t.eulerAngles().y + steer * steering * dt * (turning / maxSpeed);
    t.setRotation(fromEuler(0.0f, yaw, 0.0f));
  }
  if (body) {
    Vec3 v = body->velocity();
    Vec3 forward = horizontalDirection(t.forward());
    body->setVelocity(Vec3{forward.x * speed_, v.y, forward.z * speed_});
  } else {
    t.setPosition(t.position() + horizontalDirection(t.forward()) * speed_ * dt);
  }
}

void CarController::onCollision(GameObject& other) {
  // Hitting something solid stops the car rather than let it push through.
  if (other.layer() != 0) {
    speed_ = 0.0f;
    blocked_ = true;
  }
}

}  // namespace engine

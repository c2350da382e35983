/*
 * Moves an object towards its destination, one frame step at a time. setDestination and resetPath
 * only set state; frameStep reads it, moves the transform across x and z and records the velocity
 * of that step. Arriving leaves the path in place, so an object moved away afterwards walks back.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
Vec3 ground(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void NavAgent::describe(KindBuilder<NavAgent>& k) {
  k.field("speed", &NavAgent::speed)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("angularSpeed", &NavAgent::angularSpeed);
  k.method("Stop", &NavAgent::stop).method("Resume", &NavAgent::resume).method("ResetPath", &NavAgent::resetPath);
}

bool NavAgent::setDestination(Vec3 destination) {
  if (!isFinite(destination)) {
    object().world().log().error("NavAgent on '" + object().name() + "': refused a non-finite destination.");
    return false;
  }
  destination_ = destination;
  hasPath_ = true;
  return true;
}

void NavAgent::resetPath() {
  hasPath_ = false;
  velocity_ = Vec3{0.0f};
}

float NavAgent::remainingDistance() const {
  return hasPath_ ? glm::length(ground(destination_ - object().transform().position())) : 0.0f;
}

void NavAgent::frameStep() {
  // Cleared first, so that each early return before the move reports standing still.
  velocity_ = Vec3{0.0f};
  const float dt = object().world().clock().deltaTime();
  if (!hasPath_ || stopped_ || !(dt > 0.0f)) return;
  Transform& t = object().transform();
  const Vec3 offset = ground(destination_ - t.position());
  const float distance = glm::length(offset);
  const float stopAt = std::max(0.0f, stoppingDistance);
  if (distance <= stopAt || distance <= 1e-6f) return;
  const Vec3 direction = offset / distance;
  // Cut to what is left before stopAt: speed 3.5 and dt 0.1 allow 0.35, but at distance 2.2 with
  // stopAt 2 the step is 0.2.
  const float step = std::min(std::max(0.0f, speed) * dt, distance - stopAt);
  if (step <= 0.0f) return;
  t.setPosition(t.position() + direction * step);
  velocity_ = direction * (step / dt);

  const Quat facing = lookRotation(direction);
  if (angularSpeed <= 0.0f) {
    t.setRotation(facing);
    return;
  }
  const Quat now = t.rotation();
  float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * facing)));
  if (angle > 180.0f) angle = 360.0f - angle;  // slerp takes the short way
  const float turn = angularSpeed * dt;
  // An angle of 90 with a turn of 18 gives t = 0.2. The negated test also sends a zero or NaN
  // angle to `facing`, so neither is divided by.
  t.setRotation(!(angle > turn) ? facing : slerp(now, facing, turn / angle));
}

}  // namespace engine

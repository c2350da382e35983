/*
 * Trails the target at a fixed horizontal distance while yaw and height catch up gradually. No
 * damping state is stored: each step reads the previous yaw and height back from the camera's own
 * transform, so other code that moves or turns this object changes the result.
 */
#include "world/smooth_follow_cs.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Vec3;

void SmoothFollowCS::describe(engine::KindBuilder<SmoothFollowCS>& k) {
  k.field("target", &SmoothFollowCS::target)
      .field("distance", &SmoothFollowCS::distance)
      .field("height", &SmoothFollowCS::height)
      .field("heightDamping", &SmoothFollowCS::heightDamping)
      .field("rotationDamping", &SmoothFollowCS::rotationDamping)
      .field("speed", &SmoothFollowCS::speed);
}

void SmoothFollowCS::start() { target = engine::Engine::current().world().findWithTag("Car"); }

void SmoothFollowCS::afterFrameStep() {
  engine::GameObject* t = target.get();
  if (!t) return;
  float dt = engine::Engine::current().clock().deltaTime();
  const engine::Transform& tt = t->transform();
  engine::Transform& me = object().transform();
  float wantedYaw = tt.eulerAngles().y;
  float wantedHeight = tt.position().y + height;
  float yaw = me.eulerAngles().y;
  float y = me.position().y;
  // With the default damping and a 0.02 s step, 6% of the turn is made: from 0 towards 90 degrees
  // gives 5.4.
  yaw = engine::lerpAngle(yaw, wantedYaw, std::min(1.0f, rotationDamping * dt));
  y = y + (wantedHeight - y) * std::min(1.0f, heightDamping * dt);
  Vec3 back = engine::fromEuler(0.0f, yaw, 0.0f) * engine::kForward;
  Vec3 pos = tt.position() - back * distance;
  // Replaces the target's height, which the subtraction carried over, with the damped one.
  pos.y = y;
  me.setPosition(pos);
  me.lookAt(tt.position());
}

}  // namespace game

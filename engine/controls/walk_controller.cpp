/*
 * Moves and turns an object each frame from two axis values. The first frame of a push fixes a
 * heading, later frames reuse it until the stick rests, and line casts trim the step before the
 * position changes.
 */
#include "engine/controls/walk_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/view/camera.h"

namespace engine {

void WalkController::describe(KindBuilder<WalkController>& k) {
  k.field("speed", &WalkController::speed)
      .field("radius", &WalkController::radius)
      .field("blockingLayers", &WalkController::blockingLayers)
      .field("turnSpeed", &WalkController::turnSpeed);
}

Vec3 WalkController::cameraHeading() const {
  Camera* cam = Camera::active(object().world());
  Vec3 forward = cam ? horizontalDirection(cam->object().transform().forward()) : kForward;
  // A camera looking straight down has no forward along the ground; its up vector then gives the
  // heading.
  if (forward == Vec3{0.0f}) forward = cam ? horizontalDirection(cam->object().transform().up()) : kForward;
  return forward;
}

Vec3 WalkController::pushHeading() const {
  Vec3 camera = cameraHeading();
  Vec3 facing = horizontalDirection(object().transform().forward());
  if (facing == Vec3{0.0f}) return camera;
  // A larger dot product means a smaller angle, so facing wins when the two directions lie within
  // the limit.
  return glm::dot(camera, facing) >= std::cos(glm::radians(kNearlyBehind)) ? facing : camera;
}

Vec3 WalkController::heading() const { return held_ ? heldForward_ : pushHeading(); }

Vec3 WalkController::worldDirection(float horizontal, float vertical) const {
  Vec3 forward = heading();
  Vec3 right{forward.z, 0.0f, -forward.x};
  Vec3 d = forward * vertical + right * horizontal;
  // A diagonal (1, 1) has length 1.41 and is cut to 1; shorter input keeps its length, so half
  // deflection walks at half speed.
  float len = glm::length(d);
  return len > 1.0f ? d / len : d;
}

void WalkController::showWalking(bool walking) {
  // The model shown now (the first active animated child) walks or stands.
  if (Animator* a = object().getComponentInChildren<Animator>(); a && a->hasParameter("Walk") && a->getBool("Walk") != walking)
    a->setBool("Walk", walking);
}

void WalkController::frameStep() {
  World& w = object().world();
  Input& in = w.use<Input>();
  float h = in.axis("Horizontal"), v = in.axis("Vertical");
  moving_ = false;
  if (std::hypot(h, v) < 0.05f) {
    // Dropping the hold makes the next push take a fresh heading.
    held_ = false;
    showWalking(false);
    return;
  }
  if (!held_) {
    heldForward_ = pushHeading();
    held_ = true;
  }
  Vec3 dir = worldDirection(h, v);
  Vec3 step = dir * speed * w.clock().deltaTime();
  float len = glm::length(step);
  // Leaves before the divisions by len below; "Walk" keeps its last value.
  if (len <= 0.0f) return;
  Transform& t = object().transform();
  Vec3 from = t.position() + Vec3{0.0f, 0.5f, 0.0f};
  PhysicsWorld& physics = w.use<PhysicsWorld>();
  LayerMask walls{static_cast<uint32_t>(blockingLayers)};
  // The cast reaches past the step by radius: a step of 0.08 with radius 0.4 looks 0.48 ahead.
  if (auto hit = physics.lineCast(from, from + step / len * (len + radius), walls)) {
    // Slide along the wall: keep only the part of the step along it.
    Vec3 n = horizontalDirection(hit->normal);
    step -= n * glm::dot(step, n);
    float slide = glm::length(step);
    // In a corner the slide may meet a second wall, and then the walker stays put.
    if (slide > 1e-5f && physics.lineCast(from, from + step / slide * (slide + radius), walls)) step = Vec3{0.0f};
  }
  t.setPosition(t.position() + step);
  moving_ = glm::length(step) > 1e-5f;
  showWalking(moving_);
  // Face the move, turning no faster than turnSpeed.
  float want = glm::degrees(std::atan2(dir.x, dir.z));
  float have = t.eulerAngles().y;
  // Takes the short way round: from 170 to -170 the raw difference is -340, which becomes 20.
  float diff = std::remainder(want - have, 360.0f);
  float most = turnSpeed * w.clock().deltaTime();
  t.setEulerAngles({0.0f, have + std::clamp(diff, -most, most), 0.0f});
}
}  // namespace engine

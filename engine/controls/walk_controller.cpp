#include "engine/controls/walk_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/view/camera.h"

namespace engine {

namespace {
Vec3 flat(Vec3 v) {
  v.y = 0.0f;
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3{0.0f};
}
}  // namespace

void WalkController::describe(KindBuilder<WalkController>& k) {
  k.field("speed", &WalkController::speed)
      .field("radius", &WalkController::radius)
      .field("blockingLayers", &WalkController::blockingLayers);
}

Vec3 WalkController::worldDirection(float horizontal, float vertical) const {
  Camera* cam = Camera::active(Engine::current().world());
  Vec3 forward = cam ? flat(cam->object().transform().forward()) : kForward;
  if (forward == Vec3{0.0f}) forward = cam ? flat(cam->object().transform().up()) : kForward;
  Vec3 right{forward.z, 0.0f, -forward.x};
  Vec3 d = forward * vertical + right * horizontal;
  float len = glm::length(d);
  return len > 1.0f ? d / len : d;
}

void WalkController::frameStep() {
  Engine& e = Engine::current();
  float h = e.input().axis("Horizontal"), v = e.input().axis("Vertical");
  if (std::hypot(h, v) < 0.05f) return;
  Vec3 dir = worldDirection(h, v);
  Vec3 step = dir * speed * e.clock().deltaTime();
  float len = glm::length(step);
  if (len <= 0.0f) return;
  Transform& t = object().transform();
  Vec3 from = t.position() + Vec3{0.0f, 0.5f, 0.0f};
  PhysicsWorld& physics = physicsOf(e);
  LayerMask walls{static_cast<uint32_t>(blockingLayers)};
  if (auto hit = physics.lineCast(from, from + step / len * (len + radius), walls)) {
    // Slide along the wall: keep only the part of the step along it.
    Vec3 n = flat(hit->normal);
    step -= n * glm::dot(step, n);
    float slide = glm::length(step);
    if (slide > 1e-5f && physics.lineCast(from, from + step / slide * (slide + radius), walls)) step = Vec3{0.0f};
  }
  t.setPosition(t.position() + step);
  t.setRotation(lookRotation(dir));
}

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
  Engine& e = Engine::current();
  float dt = e.clock().deltaTime();
  float throttle = 0.0f, steer = 0.0f;
  if (driving()) {
    throttle = e.input().axis("Vertical");
    steer = e.input().axis("Horizontal");
  }
  if (throttle > 0.0f) {
    speed_ = speed_ < 0.0f ? std::min(0.0f, speed_ + braking * dt) : std::min(maxSpeed, speed_ + acceleration * throttle * dt);
  } else if (throttle < 0.0f) {
    speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - braking * dt) : std::max(-reverseSpeed, speed_ + acceleration * throttle * dt);
  } else {
    speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - rolling * dt) : std::min(0.0f, speed_ + rolling * dt);
  }
  Transform& t = object().transform();
  if (speed_ != 0.0f && steer != 0.0f) {
    float yaw = t.eulerAngles().y + steer * steering * dt * (speed_ / maxSpeed);
    t.setRotation(fromEuler(0.0f, yaw, 0.0f));
  }
  if (Rigidbody* body = object().getComponent<Rigidbody>()) {
    Vec3 v = body->velocity();
    Vec3 forward = flat(t.forward());
    body->setVelocity(Vec3{forward.x * speed_, v.y, forward.z * speed_});
  } else {
    t.setPosition(t.position() + flat(t.forward()) * speed_ * dt);
  }
}

void CarController::onCollision(GameObject& other) {
  // Hitting something solid stops the car rather than let it push through.
  if (other.layer() != 0) speed_ = 0.0f;
}

}  // namespace engine

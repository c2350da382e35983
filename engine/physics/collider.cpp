/*
 * Tells the physics world when an object's collision shapes change. The setters check a value,
 * store it and call changed(), while enabling, disabling and destroying report directly;
 * PhysicsWorld then rebuilds from the stored fields. Scene files fill those fields through
 * describe, past the setters, so the checks on loading are those of the field types.
 */
#include "engine/physics/collider.h"

#include <string>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::setTrigger(bool trigger) {
  // An unchanged value costs no rebuild of the bodies.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  changed();
}

void Collider::changed() {
  if (!isActiveAndEnabled()) return;  // read again when switched on
  // Null when the world has no physics world; the new value is then just kept.
  if (PhysicsWorld* p = physicsOf(object().world())) p->changed(object());
}

void Collider::refuse(const char* what) const {
  object().world().log().error(std::string("Refused ") + what + " for object '" + object().name() + "'.");
}

void Collider::onEnabled() {
  if (PhysicsWorld* p = physicsOf(object().world())) p->changed(object());
}
// PhysicsWorld::detached rebuilds the object's bodies at once if another collider or Rigidbody is
// still enabled, and otherwise removes its entry.
void Collider::onDisabled() {
  if (PhysicsWorld* p = physicsOf(object().world())) p->detached(object());
}
// May repeat an earlier detach; an object whose entry is already gone is ignored there.
void Collider::onDestroyed() { onDisabled(); }

void BoxCollider::describe(KindBuilder<BoxCollider>& k) {
  k.field("size", &BoxCollider::size_).field("center", &BoxCollider::center_);
  describeTrigger(k);
}
void BoxCollider::setSize(Vec3 size) {
  // One bad side refuses the whole size: {1, 0, 2} changes nothing.
  if (!PositiveVec3::valid(size)) return refuse("a box size that is not above 0");
  size_.value = size;
  changed();
}
void BoxCollider::setCenter(Vec3 center) {
  if (!isFinite(center)) return refuse("a non-finite collider centre");
  center_ = center;
  changed();
}

void SphereCollider::describe(KindBuilder<SphereCollider>& k) {
  k.field("radius", &SphereCollider::radius_).field("center", &SphereCollider::center_);
  describeTrigger(k);
}
void SphereCollider::setRadius(float radius) {
  if (!PositiveFloat::valid(radius)) return refuse("a sphere radius that is not above 0");
  radius_.value = radius;
  changed();
}
void SphereCollider::setCenter(Vec3 center) {
  if (!isFinite(center)) return refuse("a non-finite collider centre");
  center_ = center;
  changed();
}

void CapsuleCollider::describe(KindBuilder<CapsuleCollider>& k) {
  k.field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_)
      .field("center", &CapsuleCollider::center_);
  describeTrigger(k);
}
void CapsuleCollider::setRadius(float radius) {
  if (!PositiveFloat::valid(radius)) return refuse("a capsule radius that is not above 0");
  radius_.value = radius;
  changed();
}
void CapsuleCollider::setHeight(float height) {
  if (!PositiveFloat::valid(height)) return refuse("a capsule height that is not above 0");
  height_.value = height;
  changed();
}
void CapsuleCollider::setCenter(Vec3 center) {
  if (!isFinite(center)) return refuse("a non-finite collider centre");
  center_ = center;
  changed();
}

// Only the trigger flag is read; the plane's height comes from the object's position.
void GroundPlane::describe(KindBuilder<GroundPlane>& k) { describeTrigger(k); }

}  // namespace engine

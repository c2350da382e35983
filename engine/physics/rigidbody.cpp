#include "engine/physics/rigidbody.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
void refuse(const Rigidbody& b, const char* what) {
  b.object().world().log().error(std::string("Refused ") + what + " for object '" + b.object().name() + "'.");
}
}  // namespace

void Rigidbody::describe(KindBuilder<Rigidbody>& k) {
  k.field("mass", &Rigidbody::mass_)
      .field("useGravity", &Rigidbody::useGravity_)
      .field("isKinematic", &Rigidbody::isKinematic_)
      .field("freezeRotation", &Rigidbody::freezeRotation_);
}

Rigidbody& Rigidbody::operator=(const Rigidbody& other) {
  Component::operator=(other);
  mass_ = other.mass_;
  useGravity_ = other.useGravity_;
  isKinematic_ = other.isKinematic_;
  freezeRotation_ = other.freezeRotation_;
  return *this;
}

void Rigidbody::setMass(float kilograms) {
  if (!PositiveFloat::valid(kilograms)) return refuse(*this, "a mass that is not above 0");
  mass_.value = kilograms;
  changed();
}

void Rigidbody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  changed();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (kinematic) heldVelocity_ = Vec3{0.0f};
  changed();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  changed();
}

Vec3 Rigidbody::velocity() const {
  if (isActiveAndEnabled())
    if (PhysicsWorld* p = physicsOf(object().world())) return p->velocityOf(*this);
  return heldVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  if (!isFinite(v)) return refuse(*this, "a non-finite velocity");
  if (isActiveAndEnabled())
    if (PhysicsWorld* p = physicsOf(object().world()); p && p->setVelocityOf(*this, v)) return;
  heldVelocity_ = v;
}

void Rigidbody::addForce(Vec3 newtons) {
  if (!isFinite(newtons)) return refuse(*this, "a non-finite force");
  if (!isActiveAndEnabled() || isKinematic_) return;
  if (PhysicsWorld* p = physicsOf(object().world())) p->addForceTo(*this, newtons);
}

void Rigidbody::changed() {
  if (!isActiveAndEnabled()) return;
  if (PhysicsWorld* p = physicsOf(object().world())) p->changed(object());
}

void Rigidbody::onEnabled() {
  if (PhysicsWorld* p = physicsOf(object().world())) p->changed(object());
}
void Rigidbody::onDisabled() {
  if (PhysicsWorld* p = physicsOf(object().world())) p->detached(object());
}
void Rigidbody::onDestroyed() { onDisabled(); }

}  // namespace engine

#include "engine/physics/rigidbody.h"

#include <string>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
void refuse(const Rigidbody& b, const char* what) {
  b.object().world().log().error(std::string("Refused ") + what + " for object '" + b.object().name() + "'.");
}
}  // namespace

void Rigidbody::describe(KindBuilder<Rigidbody>& k) {
  k.field("mass", &Rigidbody::settings_, &Settings::mass)
      .field("useGravity", &Rigidbody::settings_, &Settings::useGravity)
      .field("isKinematic", &Rigidbody::settings_, &Settings::isKinematic)
      .field("freezeRotation", &Rigidbody::settings_, &Settings::freezeRotation);
}

Rigidbody& Rigidbody::operator=(const Rigidbody& other) {
  Component::operator=(other);
  settings_ = other.settings_;
  return *this;
}

void Rigidbody::setMass(float kilograms) {
  if (!PositiveFloat::valid(kilograms)) return refuse(*this, "a mass that is not above 0");
  settings_.mass.value = kilograms;
  changed();
}

void Rigidbody::setUseGravity(bool use) {
  if (use == settings_.useGravity) return;
  settings_.useGravity = use;
  changed();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == settings_.isKinematic) return;
  settings_.isKinematic = kinematic;
  if (kinematic) heldVelocity_ = Vec3{0.0f};
  changed();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  if (freeze == settings_.freezeRotation) return;
  settings_.freezeRotation = freeze;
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
  if (!isActiveAndEnabled() || settings_.isKinematic) return;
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

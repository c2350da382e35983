/*
 * Stores local position, rotation and scale, and works out world values by climbing the parent
 * chain on each read. World setters convert back to local values, so a later move of the parent
 * carries the child along. Accepted changes end in moved, which reports the object to its World;
 * refused input logs an error and leaves the old value.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
bool refuse(const GameObject& o, const char* what) {
  o.world().log().error(std::string("Refused a non-finite ") + what + " for object '" + o.name() + "'.");
  return false;
}
}  // namespace

const Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

// Skips the report while the object is already marked, so several changes in a row don't list it
// again.
void Transform::moved() {
  if (!moveNoted_) owner_->world().noteMoved(*owner_);
}

void Transform::setLocalPosition(Vec3 p) {
  if (!isFinite(p)) return (void)refuse(*owner_, "position");
  localPosition_ = p;
  moved();
}
void Transform::setLocalRotation(Quat q) {
  // A quaternion of almost no length has no direction to keep, and normalizing it would divide by
  // about zero.
  if (!isFinite(q) || glm::length(q) < 1e-6f) return (void)refuse(*owner_, "rotation");
  localRotation_ = glm::normalize(q);
  moved();
}
void Transform::setLocalScale(Vec3 s) {
  if (!isFinite(s)) return (void)refuse(*owner_, "scale");
  localScale_ = s;
  moved();
}

// Applies scale first, then rotation, then translation, and the parents' matrices after that.
glm::mat4 Transform::localToWorld() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) return p->localToWorld() * m;
  return m;
}

// An object's own rotation and scale don't move its origin, so the parent's matrix is enough.
// Under an unrotated parent at x = 10 with scale 2, local x = 1 gives world x = 12.
Vec3 Transform::position() const {
  if (const Transform* p = parent()) return Vec3(p->localToWorld() * Vec4(localPosition_, 1.0f));
  return localPosition_;
}

void Transform::setPosition(Vec3 p) {
  if (!isFinite(p)) return (void)refuse(*owner_, "position");
  if (const Transform* par = parent()) {
    // Put back where it is, an object stays put: through the parent's
    // inverse it would creep by a rounding step every time.
    const glm::mat4 toWorld = par->localToWorld();
    if (Vec3(toWorld * Vec4(localPosition_, 1.0f)) != p) localPosition_ = Vec3(glm::inverse(toWorld) * Vec4(p, 1.0f));
  } else {
    localPosition_ = p;
  }
  moved();
}

Quat Transform::rotation() const {
  // Combines rotations only, leaving scale out. Normalizing keeps rounding errors from building up
  // along the chain.
  if (const Transform* p = parent()) return glm::normalize(p->rotation() * localRotation_);
  return localRotation_;
}

void Transform::setRotation(Quat q) {
  if (!isFinite(q) || glm::length(q) < 1e-6f) return (void)refuse(*owner_, "rotation");
  // Brought to unit length first, so that the comparison below is between two normalized values.
  q = glm::normalize(q);
  if (const Transform* p = parent()) {
    const Quat parentRotation = p->rotation();
    if (glm::normalize(parentRotation * localRotation_) != q) localRotation_ = glm::normalize(glm::inverse(parentRotation) * q);
  } else {
    localRotation_ = q;
  }
  moved();
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

void Transform::setForward(Vec3 direction) {
  if (!isFinite(direction)) return (void)refuse(*owner_, "direction");
  setRotation(lookRotation(direction));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  if (!isFinite(target)) return (void)refuse(*owner_, "look-at point");
  Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  setRotation(lookRotation(d, worldUp));
}

}  // namespace engine

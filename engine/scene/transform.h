#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are derived through the parent chain on every read; the
// hierarchies here are shallow, so nothing is cached.
// Setters refuse non-finite values with an error line: NaN never enters.

#include "engine/math/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  // Turns the object so that its forward points along `direction`.
  void setForward(Vec3 direction);
  void lookAt(Vec3 target, Vec3 worldUp = kUp);
  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

  glm::mat4 localToWorld() const;

  GameObject& object() const { return *owner_; }

 private:
  friend class World;
  const Transform* parent() const;
  void moved();

  GameObject* owner_;
  bool moveNoted_ = false;  // in the world's list of moved objects
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
};

}  // namespace engine

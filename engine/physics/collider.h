#pragma once
// Collision shapes attached to scene objects. An object with colliders and no
// Rigidbody is static: the physics world reads its transform every step, so
// moving it from game code (a teleport) works. Sizes are in metres, in the
// object's frame, and follow the object's scale; centres are offsets in that
// frame. A trigger collider reports the colliders it starts to overlap
// (Component::onTrigger) and never pushes anything. Colliders belong to their
// own object: a child's colliders are not part of its parent's body, and
// never touch it.
//
// Sizes must be finite and above 0: a scene file giving anything else fails
// to load; a setter given it writes an error line and keeps the old value.

#include "engine/math/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);

 protected:
  template <typename T>
  static void describeTrigger(KindBuilder<T>& k) {
    k.template field<bool>("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
  }
  // The physics world rebuilds this object's bodies before its next use.
  void changed();
  void refuse(const char* what) const;

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  static void describe(KindBuilder<BoxCollider>& k);
  Vec3 size() const { return size_.value; }
  void setSize(Vec3 size);
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

 private:
  PositiveVec3 size_{Vec3{1.0f}};
  Vec3 center_{0.0f};
};

class SphereCollider : public Collider {
 public:
  static void describe(KindBuilder<SphereCollider>& k);
  float radius() const { return radius_.value; }
  void setRadius(float radius);
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

 private:
  PositiveFloat radius_{0.5f};
  Vec3 center_{0.0f};
};

// Upright along the object's y axis. `height` is the full length, caps
// included; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  static void describe(KindBuilder<CapsuleCollider>& k);
  float radius() const { return radius_.value; }
  void setRadius(float radius);
  float height() const { return height_.value; }
  void setHeight(float height);
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

 private:
  PositiveFloat radius_{0.5f};
  PositiveFloat height_{2.0f};
  Vec3 center_{0.0f};
};

// The infinite plane y = the object's world y, facing up; always static,
// whatever else the object has, and its rotation and scale are ignored.
class GroundPlane : public Collider {
 public:
  static void describe(KindBuilder<GroundPlane>& k);
};

}  // namespace engine

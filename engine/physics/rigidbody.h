#pragma once
// Makes its object's colliders one moving body. Simulated bodies fall, are
// pushed and write their pose back to the transform after each physics step;
// kinematic bodies follow their transform and push simulated ones. Moving a
// simulated body's transform from game code teleports it (its velocity is
// kept). Units: kilograms, metres per second, newtons; world space.

#include "engine/math/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  static void describe(KindBuilder<Rigidbody>& k);
  Rigidbody() = default;
  // A copy of the object starts at rest.
  Rigidbody& operator=(const Rigidbody& other);

  float mass() const { return settings_.mass.value; }
  void setMass(float kilograms);
  bool useGravity() const { return settings_.useGravity; }
  void setUseGravity(bool use);
  bool isKinematic() const { return settings_.isKinematic; }
  // A simulated body switched to kinematic stops; switched back, it starts
  // where its transform is, with the velocity set meanwhile (else at rest).
  void setKinematic(bool kinematic);
  bool freezeRotation() const { return settings_.freezeRotation; }
  void setFreezeRotation(bool freeze);

  // A kinematic body reports how fast its transform moved in the last step.
  Vec3 velocity() const;
  // On a kinematic body it is kept until the body is switched to simulated.
  void setVelocity(Vec3 metresPerSecond);
  // Acts through the next physics step only (then forces are cleared).
  void addForce(Vec3 newtons);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  friend class PhysicsWorld;
  void changed();

  // What the scene sets, and all that a copy takes.
  struct Settings {
    PositiveFloat mass{1.0f};
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
  };
  Settings settings_;
  // The velocity while no simulated body holds it (disabled, kinematic or not
  // yet built); the body starts with it.
  Vec3 heldVelocity_{0.0f};
};

}  // namespace engine

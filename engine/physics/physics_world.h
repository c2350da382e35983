#pragma once
// The physics world of an engine: rigid bodies and colliders simulated with
// Bullet behind this interface. The engine owns one and steps it in the
// physics phase; it lends itself to its scene world, where colliders and
// bodies find it (physicsOf).
//
// One step is one fixed Bullet step of exactly the frame's scaled delta, so
// the same inputs give the same results on every run. A step:
//   1. rebuilds bodies of objects whose colliders or body changed, and pushes
//      the transforms of static and kinematic objects and of teleported
//      simulated bodies;
//   2. simulates;
//   3. writes simulated bodies' poses back to their transforms;
//   4. queues World::queueTrigger / queueCollision for each pair of objects
//      that started to touch in this step (a trigger overlapping any other
//      collider; two solid colliders of which one is simulated).
// Objects that are switched off or destroyed leave the world and their pairs
// are forgotten, so touching again after coming back reports again.

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/math/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine calls this each physics phase (time scale above 0).
  void step(float dt);

  // The nearest solid collider on a layer of `mask` crossed going from
  // `from` to `to`, against the transforms as they are now; triggers are
  // ignored. Callable at any time, not only during the physics phase.
  std::optional<RayHit> lineCast(Vec3 from, Vec3 to, LayerMask mask = LayerMask::all());

  Vec3 gravity() const;  // metres per second squared
  void setGravity(Vec3 gravity);

  // Objects currently in the world (with a collider or a body switched on).
  size_t objectCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  // A collider or body of the object was switched on or changed.
  void changed(GameObject& object);
  // One was switched off or destroyed.
  void detached(GameObject& object);
  Vec3 velocityOf(const Rigidbody& body);
  bool setVelocityOf(Rigidbody& body, Vec3 v);
  void addForceTo(Rigidbody& body, Vec3 force);
  static Vec3& heldVelocity(Rigidbody& body);
  static const Vec3& heldVelocity(const Rigidbody& body);

  std::unique_ptr<Impl> impl_;
};

// The physics world lent to `world`, else null.
PhysicsWorld* physicsOf(const World& world);

}  // namespace engine

/*
 * Gives the rigid body one velocity at start and leaves the flight to physics; a trigger contact
 * schedules Destroy by its registered name.
 */
#include "fight/bullet_move.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

void BulletMove::describe(engine::KindBuilder<BulletMove>& k) {
  k.field("bulletSpeed", &BulletMove::bulletSpeed).method("Destroy", &BulletMove::Destroy);
}

void BulletMove::start() {
  rb = object().getComponent<engine::Rigidbody>();
  // Read once, so bulletSpeed and the facing must be set before start; later changes do not alter
  // the velocity.
  if (engine::Rigidbody* body = rb.get()) body->setVelocity(object().transform().forward() * bulletSpeed);
  else engine::Engine::current().log().error("BulletMove: '" + object().name() + "' has no rigid body; it stays put.");
}

void BulletMove::onTrigger(engine::GameObject&) { schedule("Destroy", 0.5); }

void BulletMove::Destroy() { object().destroy(); }

}  // namespace game

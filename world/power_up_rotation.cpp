/*
 * Looks up the coin counter once at start, then pays it on contact with the player and deactivates
 * the pickup's own object.
 */
#include "world/power_up_rotation.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Engine;

void PowerUpRotation::describe(engine::KindBuilder<PowerUpRotation>& k) {
  k.field("rotationSpeed", &PowerUpRotation::rotationSpeed).field("reverse", &PowerUpRotation::reverse);
  k.method("SetRotationSpeed", &PowerUpRotation::SetRotationSpeed).method("SetReverse", &PowerUpRotation::SetReverse);
}

void PowerUpRotation::start() {
  engine::GameObject* label = Engine::current().world().find("EarningText");
  _count = label ? label->getComponent<Counter>() : nullptr;
}

void PowerUpRotation::onTrigger(engine::GameObject& other) {
  if (other.tag() != "Player") return;
  // The reference is checked at contact, so a counter missing since start gives a log entry
  // instead of a payment.
  if (Counter* c = _count.get()) c->Count(kCoins);
  else Engine::current().log().error("PowerUpRotation: no coin counter on 'EarningText'; 20 coins not paid.");
  // Reached on both branches, so the pickup is used up even when nothing was paid.
  object().setActive(false);
}

}  // namespace game

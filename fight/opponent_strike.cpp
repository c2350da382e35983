/*
 * Takes health off the player's bar when an opponent's strike lands close enough.
 */
#include "fight/opponent_strike.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "fight/fight_rooster.h"

namespace game {

void OpponentStrike::describe(engine::KindBuilder<OpponentStrike>& k) {
  k.field("damage", &OpponentStrike::damage).field("reach", &OpponentStrike::reach).method("HitPlayer", &OpponentStrike::HitPlayer);
}

void OpponentStrike::HitPlayer() {
  engine::GameObject* p = engine::Engine::current().world().findWithTag("Player");
  if (!p) return;
  // A distance equal to reach still lands; height counts too.
  if (glm::length(p->transform().position() - object().transform().position()) > reach) return;
  // At the default 0.04, 25 strikes empty a full bar.
  if (engine::Image* bar = healthBar(*p, "OpponentStrike")) bar->setFillAmount(bar->fillAmount() - damage);
}

}  // namespace game

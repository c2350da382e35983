/*
 * Gives each fight component the name under which the registry knows it, all in one call.
 */
#include "fight/kinds.h"

#include "engine/scene/registry.h"
#include "fight/ads.h"
#include "fight/bullet_move.h"
#include "fight/enemy_new_ai.h"
#include "fight/game_play_fighting.h"
#include "fight/hit_effect.h"
#include "fight/opponent_strike.h"
#include "fight/player_rooster_selection.h"
#include "fight/rooster_attacks.h"
#include "fight/spin.h"

namespace game {

void registerFightKinds(engine::Registry& r) {
  // Spin is added first, so finding it means an earlier call registered the list, and a repeat
  // adds nothing twice.
  if (r.find("Spin")) return;
  r.add<Spin>("Spin");
  r.add<PlayerRoosterSelection>("PlayerRoosterSelection");
  r.add<GamePlayFighting>("GamePlayFighting");
  r.add<EnemyNewAI>("EnemyNewAI");
  r.add<Ads>("Ads");
  r.add<BulletMove>("BulletMove");
  r.add<OpponentStrike>("OpponentStrike");
  r.add<RoosterAttacks>("RoosterAttacks");
  r.add<HitEffect>("HitEffect");
}

}  // namespace game

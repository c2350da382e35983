#pragma once
// On an opponent rooster: its attack clip's event "HitPlayer" lowers the
// player's bar by `damage`, only while the player's rooster (the active
// object tagged "Player") is within `reach`. A fallen player is untagged, so
// a strike during its fall takes nothing.

#include "engine/scene/component.h"

namespace game {

class OpponentStrike : public engine::Component {
 public:
  static void describe(engine::KindBuilder<OpponentStrike>& k);

  float damage = 0.04f;  // share of a full bar
  float reach = 2.3f;    // metres between the two roosters

  void HitPlayer();
};

}  // namespace game

#include "fight/kinds.h"

#include "engine/scene/registry.h"
#include "fight/player_rooster_selection.h"
#include "fight/spin.h"

namespace game {

void registerFightKinds(engine::Registry& r) {
  if (r.find("Spin")) return;
  r.add<Spin>("Spin");
  r.add<PlayerRoosterSelection>("PlayerRoosterSelection");
}

}  // namespace game

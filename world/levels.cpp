/*
 * Activates the one model among three that matches the stored choice, deactivates the others, and
 * keeps the chosen one for selected().
 */
#include "world/levels.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

void Levels::describe(engine::KindBuilder<Levels>& k) {
  k.field("players", &Levels::players);
  k.method("CheckPlayer", &Levels::CheckPlayer);
}

void Levels::CheckPlayer() {
  auto& e = engine::Engine::current();
  // A value outside 0 to 2 matches no entry: the models are all switched off and player keeps its
  // earlier value.
  const int32_t v = e.prefs().getInt("v");
  for (int32_t i = 0; i < 3; ++i) {
    engine::GameObject* model = static_cast<size_t>(i) < players.size() ? players[static_cast<size_t>(i)].get() : nullptr;
    if (!model) {
      e.log().error("Levels: 'players' has no model at entry " + std::to_string(i) + "; step skipped.");
      continue;
    }
    model->setActive(v == i);
    if (v == i) {
      player = model;
      e.log().info("Player_" + std::to_string(i + 1) + " Selected.....");
    }
  }
}

}  // namespace game

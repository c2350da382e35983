/*
 * Finds a rooster's health bar by walking down first children on each call, so callers keep no
 * reference to it.
 */
#include "fight/fight_rooster.h"

#include <string>

#include "engine/engine.h"

namespace game {

engine::Image* healthBar(engine::GameObject& rooster, const char* owner) {
  engine::GameObject* o = &rooster;
  // Three steps reach child 0/0/0; a level without children makes o null, which ends the walk and
  // leads to the error line.
  for (int depth = 0; depth < 3 && o; ++depth) o = o->childCount() > 0 ? o->child(0) : nullptr;
  engine::Image* bar = o ? o->getComponent<engine::Image>() : nullptr;
  if (!bar)
    engine::Engine::current().log().error(std::string(owner) + ": '" + rooster.name() +
                                          "' has no health bar image at child 0/0/0; step skipped.");
  return bar;
}

}  // namespace game

/*
 * Keeps one flag, changed by key releases, and applies it each frame to both objects with opposite
 * values. If one reference is empty, the other object is still switched.
 */
#include "core/controller.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"

namespace game {

void Controller::describe(engine::KindBuilder<Controller>& k) {
  k.field("spring", &Controller::spring).field("winter", &Controller::winter);
}

// Spring comes first: unless "e" is released, the first frame step switches winter off.
void Controller::start() { seasonState = false; }

void Controller::frameStep() {
  const engine::Input& input = engine::Engine::current().input();
  if (input.keyReleased("e") && !seasonState) seasonState = true;
  if (input.keyReleased("q")) seasonState = false;
  // Set every frame: whatever else changes them lasts one frame at most.
  if (engine::GameObject* s = spring.get()) s->setActive(!seasonState);
  if (engine::GameObject* w = winter.get()) w->setActive(seasonState);
}

}  // namespace game

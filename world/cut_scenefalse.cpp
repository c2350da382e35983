/*
 * Drives two scene objects as the inverse of this component's own enabled state, both through
 * show().
 */
#include "world/cut_scenefalse.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

void CutScenefalse::describe(engine::KindBuilder<CutScenefalse>& k) {
  k.field("Cutscene", &CutScenefalse::Cutscene).field("skipbutton", &CutScenefalse::skipbutton);
}

void CutScenefalse::show(bool on) {
  auto& log = engine::Engine::current().log();
  // Each reference is tested on its own, so one that is unset logs an error and the other object
  // is still switched.
  if (engine::GameObject* o = Cutscene.get()) o->setActive(on);
  else log.error("CutScenefalse: 'Cutscene' is not set in the scene; step skipped.");
  if (engine::GameObject* o = skipbutton.get()) o->setActive(on);
  else log.error("CutScenefalse: 'skipbutton' is not set in the scene; step skipped.");
}

void CutScenefalse::onEnabled() { show(false); }

void CutScenefalse::onDisabled() {
  if (!object().destroyed()) show(true);  // not while the scene is going
}

}  // namespace game

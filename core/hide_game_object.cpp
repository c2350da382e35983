/*
 * Starts a timed routine on each enabling that switches the object off, while frameStep handles
 * the optional growth.
 */
#include "core/hide_game_object.h"

#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"

namespace game {

void HideGameObject::describe(engine::KindBuilder<HideGameObject>& k) {
  k.field("time", &HideGameObject::time).field("increaseScale", &HideGameObject::increaseScale);
}

void HideGameObject::onEnabled() {
  // Ends an earlier wait, so the full time counts from the latest enabling.
  stopRoutines();
  startRoutine(Hide());
}

engine::Routine HideGameObject::Hide() {
  // Real time is used, so the wait does not follow the game clock.
  co_await engine::waitRealSeconds(time);
  object().setActive(false);
}

void HideGameObject::frameStep() {
  // Per frame, not per second, and never set back.
  if (increaseScale) object().transform().setLocalScale(object().transform().localScale() + engine::Vec3(1.0f));
}

}  // namespace game

/*
 * Caches the group's rectangle on demand, searching again whenever the reference is empty.
 */
#include "world/marker_group.h"

#include "engine/scene/game_object.h"

namespace game {

engine::RectTransform* MarkerGroup::MarkerGroupRect() {
  if (!rect_.get()) rect_ = object().getComponent<engine::RectTransform>();
  return rect_.get();
}

}  // namespace game

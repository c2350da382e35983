/*
 * Finds the RectTransform on the component's own object, keeps it for later calls, and derives the
 * map's radius from it.
 */
#include "world/inner_map.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace game {

engine::RectTransform* InnerMap::InnerMapRect() {
  if (!rect_.get()) rect_ = object().getComponent<engine::RectTransform>();
  return rect_.get();
}

float InnerMap::getMapRadius() {
  engine::RectTransform* r = InnerMapRect();
  // Without a rectangle the radius is 0.
  if (!r) return 0.0f;
  engine::Vec2 corner = r->localCorners()[0];
  return std::min(std::fabs(corner.x), std::fabs(corner.y));
}

}  // namespace game

/*
 * Turns the minimap's arrow image by setting its object's local rotation, once ArrowRect has
 * confirmed that the object has a rectangle.
 */
#include "world/map_arrow.h"

#include "engine/engine.h"

namespace game {

engine::RectTransform* MapArrow::ArrowRect() {
  if (!rect_.get()) rect_ = object().getComponent<engine::RectTransform>();
  return rect_.get();
}

void MapArrow::rotate(engine::Quat rotation) {
  if (!ArrowRect()) {
    engine::Engine::current().log().error("MapArrow needs a UI rectangle: put it on the arrow's image.");
    return;
  }
  object().transform().setLocalRotation(rotation);
}

}  // namespace game

/*
 * Declares the arrow component: nothing is registered for the scene, and the rectangle is cached
 * behind ArrowRect, so callers need only rotate.
 */
#pragma once
// The player arrow (an image).

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MapArrow : public engine::Component {
 public:
  static void describe(engine::KindBuilder<MapArrow>&) {}
  engine::RectTransform* ArrowRect();
  void rotate(engine::Quat rotation);

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game

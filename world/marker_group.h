#pragma once
// The face's child that holds the marker icons.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MarkerGroup : public engine::Component {
 public:
  static void describe(engine::KindBuilder<MarkerGroup>&) {}
  engine::RectTransform* MarkerGroupRect();

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game

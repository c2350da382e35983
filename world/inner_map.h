#pragma once
// The map's circular face.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class InnerMap : public engine::Component {
 public:
  static void describe(engine::KindBuilder<InnerMap>&) {}
  engine::RectTransform* InnerMapRect();
  // Half the smaller side of a centred rectangle: the smaller of |x| and |y|
  // of its first local corner.
  float getMapRadius();

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game

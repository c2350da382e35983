#pragma once
// What Image and RawImage share: a tint and whether the graphic catches
// taps. A graphic shows while its component is enabled on an active object;
// disabling the component alone hides it and lets taps through.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic : public Component {
 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // rgba, 0 to 1; multiplies the picture
  // Catches taps, also when fully transparent: a clear panel still blocks
  // what lies below it.
  bool raycastTarget = true;

 protected:
  template <typename T>
  static void describeGraphic(KindBuilder<T>& k) {
    k.template field<Vec4>("color", &T::color).template field<bool>("raycastTarget", &T::raycastTarget);
  }
};

}  // namespace engine

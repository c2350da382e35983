/*
 * Registers an image's scene fields and keeps the fill settings in range: the amount is clamped
 * when set, the method checked when read.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include "engine/scene/registry.h"

namespace engine {

void Image::describe(KindBuilder<Image>& k) {
  describeGraphic(k);
  // fillAmount is registered through its setter, so a value from the scene is clamped like one set
  // in code.
  k.field("sprite", &Image::sprite)
      .property("fillAmount", &Image::setFillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise);
}

void Image::setFillAmount(float amount) {
  // Written so that NaN fails the first test and lands on 0.
  fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

FillMethod Image::fill() const {
  switch (fillMethod) {
    case static_cast<int32_t>(FillMethod::Horizontal): return FillMethod::Horizontal;
    case static_cast<int32_t>(FillMethod::Radial): return FillMethod::Radial;
    default: return FillMethod::None;
  }
}

}  // namespace engine

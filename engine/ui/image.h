#pragma once
// A picture or a plain coloured rectangle filling its object's UI rect,
// optionally only partly filled (a bar or a round timer).

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod : int32_t { None = 0, Horizontal = 1, Radial = 2 };
// Where the filled part starts (Image::fillOrigin), per fill method.
enum class HorizontalOrigin : int32_t { Left = 0, Right = 1 };
enum class RadialOrigin : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  static void describe(KindBuilder<Image>& k);

  std::string sprite;  // assets/pictures/<sprite>.png; empty: a plain rectangle
  int32_t fillMethod = static_cast<int32_t>(FillMethod::None);  // a FillMethod; others draw as None
  int32_t fillOrigin = 0;  // a HorizontalOrigin or RadialOrigin, by method
  bool fillClockwise = true;                                     // radial sweeps only

  // Always within [0, 1]; NaN reads as 0.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  FillMethod fill() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine

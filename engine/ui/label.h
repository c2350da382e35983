#pragma once
// A text label of the UI. Drawn inside its object's UI rectangle.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
 public:
  static void describe(KindBuilder<Label>& k);

  std::string text;
  float fontSize = 24.0f;  // canvas pixels
  Vec4 color{0.1f, 0.1f, 0.1f, 1.0f};
  int32_t alignment = static_cast<int32_t>(TextAlign::Center);  // a TextAlign
  bool bold = false;
};

}  // namespace engine

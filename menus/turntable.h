#pragma once
// Turns its object about the vertical axis, for the models on show.

#include "engine/scene/component.h"

namespace game {

class Turntable : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Turntable>& k);
  float degreesPerSecond = 30.0f;

 protected:
  void frameStep() override;
};

}  // namespace game

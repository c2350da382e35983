#pragma once
// Drives its object forward at 0.2 units per second of game time and keeps
// the main camera a frame's step ahead of it.

#include "engine/scene/component.h"

namespace game {

class autoMove : public engine::Component {
 public:
  static constexpr float kSpeed = 0.2f;  // units per second

 protected:
  void frameStep() override;
};

}  // namespace game

#pragma once
// Switches its own object off a set number of real-time seconds after each
// enabling, optionally growing it by 1 per frame meanwhile.

#include "engine/scene/component.h"

namespace game {

class HideGameObject : public engine::Component {
 public:
  static void describe(engine::KindBuilder<HideGameObject>& k);

  float time = 0.0f;  // real seconds from the enabling to the hiding
  bool increaseScale = false;

 protected:
  void onEnabled() override;
  void frameStep() override;

 private:
  engine::Routine Hide();
};

}  // namespace game

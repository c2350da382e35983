#pragma once
// Hides the banner when its panel is disabled, and schedules TopBanner,
// which does nothing, 0.2 seconds later.

#include "engine/scene/component.h"

namespace game {

class BigBanner : public engine::Component {
 public:
  static void describe(engine::KindBuilder<BigBanner>& k);
  void TopBanner() {}

 protected:
  void onDisabled() override;
};

}  // namespace game

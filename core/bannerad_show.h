#pragma once
// Hides the banner whenever its panel is enabled or disabled.

#include "engine/scene/component.h"

namespace game {

class banneradShow : public engine::Component {
 public:
  static void describe(engine::KindBuilder<banneradShow>&) {}

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

// HideBanner on the ad wrapper, if there is one.
void hideBanner();

}  // namespace game

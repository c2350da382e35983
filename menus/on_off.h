#pragma once
// Couples the enabled state of the vehicle choice on the same object to its own.

#include "engine/scene/component.h"

namespace game {

class OnOff : public engine::Component {
 protected:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace game

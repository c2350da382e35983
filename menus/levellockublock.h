#pragma once
// The car mode's level buttons: as many made interactable as
// "levelsUnlocked" says (never made non-interactable again), and the car
// mode marked as chosen when they appear.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace game {

class levellockublock : public engine::Component {
 public:
  static void describe(engine::KindBuilder<levellockublock>& k);
  static inline engine::Ref<levellockublock> instance;
  // Car-mode progress goes no higher.
  static constexpr int32_t kLastLevel = 11;

  std::vector<engine::Ref<engine::Button>> buttons;
  int32_t unlockedlevelnumbers = 0;

  void LevelUnlocked();
  void levelUnlockWithAd();

 protected:
  void start() override;
  void frameStep() override;
};

}  // namespace game

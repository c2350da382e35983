#pragma once
// The start screen's intro cut-scene: while its object is on, the screen's
// controls are hidden and the skip button shown, for 23 seconds of game time
// from each switch-on unless `HideCutScene` runs first.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class StartSceneCutSceneHide : public engine::Component {
 public:
  static void describe(engine::KindBuilder<StartSceneCutSceneHide>& k);
  static constexpr double kLength = 23.0;  // seconds

  engine::ObjectRef SkipButtonCutScene;
  engine::ObjectRef Controls;

  void HideCutScene();
  // A rewarded ad that grants nothing and leaves the cut-scene running.
  void IntersitialadsShow();

 protected:
  void onEnabled() override;
};

}  // namespace game

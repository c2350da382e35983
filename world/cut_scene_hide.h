#pragma once
// The intro cut-scene of a world level: while its object is on the music is
// stopped and the skip button shows; it ends itself 23 seconds of game time
// after each switch-on and brings the HUD controls back.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class CutSceneHide : public engine::Component {
 public:
  static void describe(engine::KindBuilder<CutSceneHide>& k);

  static constexpr double kLengthSeconds = 23.0;

  engine::ObjectRef SkipButtonCutScene;
  engine::ObjectRef gameControlls;

  void HideCutScene();

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace game

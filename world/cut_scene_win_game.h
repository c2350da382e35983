#pragma once
// The win cut-scene of the result scene: while it plays the result screen's
// controls are hidden, the music is stopped and a skip button offers a
// rewarded ad that ends it early.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class CutSceneWinGame : public engine::Component {
 public:
  static void describe(engine::KindBuilder<CutSceneWinGame>& k);

  engine::ObjectRef SkipButtonCutScene;
  engine::ObjectRef Controls;
  static inline engine::Ref<CutSceneWinGame> instance;

  void RewardedShow();
  void CompleteCutScene();

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace game

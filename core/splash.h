#pragma once
// The first scene's internet gate: the no-internet dialog while there is no
// connection, then "StartScene" two seconds after the first physics step
// that finds one. Also the four button handlers of that scene.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Splash : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Splash>& k);

  engine::ObjectRef nointernetdialogue;
  engine::ObjectRef ad;

  void LoadLevel();
  void Link();
  void CloseButton();
  void QuitButton();

 protected:
  void physicsStep() override;
};

}  // namespace game

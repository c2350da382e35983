#pragma once
// Hides a cut-scene and its skip button for as long as its own object is
// active, and shows both again when that object is switched off.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class CutScenefalse : public engine::Component {
 public:
  static void describe(engine::KindBuilder<CutScenefalse>& k);

  engine::ObjectRef Cutscene;
  engine::ObjectRef skipbutton;

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  void show(bool on);
};

}  // namespace game

#pragma once
// A road obstacle held in place (kinematic) until the watched object comes
// within `_DistanceAni` of it from the lower-x side; then it falls once.

#include "core/audio_script.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Obstruct_TreeJumpController : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Obstruct_TreeJumpController>& k);

  static inline engine::Ref<Obstruct_TreeJumpController> instance;  // the last to wake; nothing reads it
  engine::Ref<AudioScript> mAudioScript;
  float _DistanceAni = 40.0f;  // scene units
  engine::ObjectRef _Player;  // "PickUp1"
  bool _isLoad = false;  // has fallen

  void ResetAnim() {}

 protected:
  void wake() override;
  void start() override;
  void frameStep() override;
};

}  // namespace game

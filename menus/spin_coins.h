#pragma once
// The coin wheel: each spin turns the wheel this component sits on for 5 or
// 10 seconds and adds the coin amount of the segment it rests on straight to
// the coin total.

#include <cstdint>
#include <vector>

#include "core/audio_script.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class spinCoins : public engine::Component {
 public:
  static void describe(engine::KindBuilder<spinCoins>& k);

  std::vector<int32_t> prize;  // coins per segment, in segment order
  std::vector<engine::AnimationCurve> animationCurves;
  engine::ObjectRef BetDialogue;  // the result panel
  bool spinning = false;
  bool startspining = false;
  float anglePerItem = 0.0f;  // degrees
  int32_t randomTime = 0;     // turns; 5 seconds each
  int32_t itemNumber = 0;
  engine::Ref<engine::Label> prizes;
  engine::Ref<AudioScript> mAudioScript;

  void spin();
  void betdialogue();

 protected:
  void start() override;
  void frameStep() override;
};

}  // namespace game

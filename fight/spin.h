#pragma once
// The bet wheel inside a world scene's bet-wheel panel: the spin button
// turns the wheel (the object carrying this component) for 5, 10 or 15
// seconds to the horn, the segment it rests on sets the stake ("Bet"), the
// opponent's name shows 0.3 s after the stop, and "PlayerSelection" loads
// 2.3 s after it.
//
// Segment i is the one under the pointer when the wheel rests at
// i * anglePerItem degrees (counterclockwise), so the wheel's picture draws
// it at that angle clockwise from the pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio_script.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"
#include "world/player.h"

namespace game {

// ASCII letters only, whatever the locale.
std::string upperAscii(std::string text);

class Spin : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Spin>& k);

  std::vector<int32_t> prize;  // the stake of each segment, in segment order
  std::vector<engine::AnimationCurve> animationCurves;
  engine::ObjectRef BetDialogue;
  engine::ObjectRef loading;
  bool spinning = false;
  bool startspining = false;
  float anglePerItem = 0.0f;  // 360 / prize count in whole numbers: 7 prizes give 51
  int32_t randomTime = 0;     // whole turns, 1 to 3; 5 s each
  int32_t itemNumber = 0;
  engine::Ref<engine::Label> prizes;
  engine::Ref<engine::Label> opponentname;
  engine::Ref<AudioScript> mAudioScript;
  engine::Ref<Player> _player;

  void spin();
  void betdialogue();
  void Success();

 protected:
  void start() override;
  void frameStep() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void endSpin();
  // Whether the scene gave the lists a spin needs.
  bool usable() const { return !prize.empty() && !animationCurves.empty(); }
};

}  // namespace game

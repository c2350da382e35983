#pragma once
// The free daily wheel: one free spin per 24 hours of wall-clock time, a
// countdown "HH:MM:SS" to the next one, and a claim dialog that shows the
// won segment's picture and caption (display only).

#include <cstdint>
#include <string>
#include <vector>

#include "core/audio_script.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

class SpinWheel : public engine::Component {
 public:
  static void describe(engine::KindBuilder<SpinWheel>& k);
  static constexpr int64_t kPeriodMs = 86'400'000;  // one free spin per period

  engine::ObjectRef claimRewardDialogue;
  engine::ObjectRef spin;       // the wheel's picture, the object that turns
  engine::ObjectRef dailySpin;  // the wheel panel
  engine::Ref<engine::Image> claimRewardImage;
  engine::Ref<engine::Label> rewardText;
  std::vector<std::string> reward;        // segment pictures, in segment order
  std::vector<std::string> rewardstring;  // segment captions, same order
  std::vector<engine::AnimationCurve> animationCurves;
  bool spinning = false;
  float anglePerItem = 0.0f;  // degrees
  int32_t randomTime = 0;     // turns, and seconds
  int32_t itemNumber = 0;
  bool isSpinStopped = false;
  engine::ObjectRef spinBtn;
  engine::ObjectRef watchVideoBtn;
  engine::Ref<engine::Label> Timer;
  engine::Ref<AudioScript> mAudioScript;
  int64_t remaingTime = 0;  // seconds to the next free spin
  engine::Ref<engine::Label> TimerText;

  void ShowSpin();
  void clickOnDailySpinButton();
  void clickOnSpinbutton();
  void giveReward();
  void clickOnCrossButton();
  void RewardedVideoComplete();
  void RewardedInterstatialComplete();
  void RewardedVideoSkip();
  void RewardedInterstatiaSkip();
  void ShowRewardedVideo() {}
  void OnRewardedVideoComplete() {}
  void initializeSpin();
  void RemaingTime();

  // The stored claim time in milliseconds since year 1; anything but decimal
  // digits within year 9999 reads as 0 (due) with an error line.
  static int64_t storedClaimMs();
  // "HH:MM:SS", hours as many digits as they need.
  static std::string countdownText(int64_t seconds);

 protected:
  void start() override;

 private:
  void SetRemaingtime(int64_t nowMs);
  void startCountdown();
  void setAnglePerItem();
  void setTimerParents(const engine::Ref<engine::Label>& label, bool on);
  engine::Routine playSound();
  engine::Routine showClaim();
};

}  // namespace game

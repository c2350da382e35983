/*
 * Runs a prize wheel whose free use is limited by a claim time kept in the preferences. A second
 * after start, initializeSpin compares that time with the clock, starts the countdown and opens
 * the panel when a spin is due. A spin draws its segment before the wheel moves, the closing
 * callback fills the claim dialog, and giveReward ends the round and records a free claim. The
 * preference FreeRewardRecive, 0 while the free spin is open and 1 once claimed, decides between
 * the spin button and the video button.
 */
#include "menus/spin_wheel.h"

#include <cstdio>

#include "core/local_time.h"
#include "core/scene_steps.h"
#include "core/spin_the_wheel.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/services/services.h"

namespace game {

namespace {
constexpr const char* kOwner = "SpinWheel";
constexpr const char* kStoredKey = "dailySpinInMiliSecondsToStore";

// Local wall-clock time on the same scale as the stored claim, so the two can be subtracted
// directly.
int64_t nowMs() { return engine::millisecondsSinceYear1(localNow()); }

void horn(const engine::Ref<AudioScript>& a, bool on) {
  if (AudioScript* s = a.get()) on ? s->playHornClickSound() : s->pStopHornClickSound();
}
}  // namespace

void SpinWheel::describe(engine::KindBuilder<SpinWheel>& k) {
  k.field("claimRewardDialogue", &SpinWheel::claimRewardDialogue)
      .field("spin", &SpinWheel::spin)
      .field("dailySpin", &SpinWheel::dailySpin)
      .field("claimRewardImage", &SpinWheel::claimRewardImage)
      .field("rewardText", &SpinWheel::rewardText)
      .field("reward", &SpinWheel::reward)
      .field("rewardstring", &SpinWheel::rewardstring)
      .field("animationCurves", &SpinWheel::animationCurves)
      .field("spinBtn", &SpinWheel::spinBtn)
      .field("watchVideoBtn", &SpinWheel::watchVideoBtn)
      .field("Timer", &SpinWheel::Timer)
      .field("TimerText", &SpinWheel::TimerText)
      .method("ShowSpin", &SpinWheel::ShowSpin)
      .method("clickOnDailySpinButton", &SpinWheel::clickOnDailySpinButton)
      .method("clickOnSpinbutton", &SpinWheel::clickOnSpinbutton)
      .method("giveReward", &SpinWheel::giveReward)
      .method("clickOnCrossButton", &SpinWheel::clickOnCrossButton)
      .method("RewardedVideoComplete", &SpinWheel::RewardedVideoComplete)
      .method("RewardedInterstatialComplete", &SpinWheel::RewardedInterstatialComplete)
      .method("RewardedVideoSkip", &SpinWheel::RewardedVideoSkip)
      .method("RewardedInterstatiaSkip", &SpinWheel::RewardedInterstatiaSkip)
      .method("ShowRewardedVideo", &SpinWheel::ShowRewardedVideo)
      .method("OnRewardedVideoComplete", &SpinWheel::OnRewardedVideoComplete)
      .method("initializeSpin", &SpinWheel::initializeSpin)
      .method("RemaingTime", &SpinWheel::RemaingTime);
}

// A key that was never written reads as "0", which passes and yields 0 without an error. Digits
// are added only while ok holds: "12a4" stops at 12 and is then rejected as a whole.
int64_t SpinWheel::storedClaimMs() {
  auto& e = engine::Engine::current();
  const std::string text = e.prefs().getString(kStoredKey, "0");
  static const int64_t kLast = engine::millisecondsSinceYear1({9999, 12, 31, 23, 59, 59, 999});
  int64_t v = 0;
  bool ok = !text.empty() && text.size() <= 18;  // 18 digits cannot overflow
  for (char c : text) {
    if (c < '0' || c > '9') ok = false;
    if (ok) v = v * 10 + (c - '0');
  }
  if (ok && v <= kLast) return v;
  e.log().error(std::string(kOwner) + ": '" + kStoredKey + "' holds \"" + text +
                "\", not whole milliseconds within year 9999; a free spin counts as due.");
  return 0;
}

// 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds, so "01:02:05". RemaingTime passes
// only values above zero.
std::string SpinWheel::countdownText(int64_t s) {
  const int64_t hours = s / 3600, minutes = s / 60 - 60 * hours, seconds = s % 60;
  char out[64];
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds));
  return out;
}

// 6 pictures give 60 degrees each; an empty list gives 0 and avoids a division by zero.
void SpinWheel::setAnglePerItem() {
  anglePerItem = reward.empty() ? 0.0f : static_cast<float>(360 / static_cast<int32_t>(reward.size()));
}

// Switches the label's parent rather than the label, so whatever else sits under that parent
// appears and disappears with the time.
void SpinWheel::setTimerParents(const engine::Ref<engine::Label>& label, bool on) {
  engine::Label* l = label.get();
  engine::GameObject* parent = l ? l->object().parent() : nullptr;
  if (parent) parent->setActive(on);
  else engine::Engine::current().log().error(std::string(kOwner) + ": a timer label or its parent is missing; step skipped.");
}

void SpinWheel::start() {
  engine::GameObject* camera = engine::Engine::current().world().find("Main Camera");
  mAudioScript = camera ? camera->getComponent<AudioScript>() : nullptr;
  // Set now too, so a spin before the first check rests on the segment it pays.
  setAnglePerItem();
  // Makes the first ShowSpin after this start take the branch that schedules a fresh check.
  engine::Engine::current().prefs().setInt("StartingSpin", 0);
  schedule("initializeSpin", 1.0);
}

// A claim made one hour ago leaves (86,400,000 - 3,600,000) / 1000 = 82,800 seconds. With no claim
// stored the result is far below zero, and the first RemaingTime tick hides the timer that is
// switched on here.
void SpinWheel::SetRemaingtime(int64_t now) {
  remaingTime = (storedClaimMs() + kPeriodMs - now) / 1000;
  setTimerParents(TimerText, true);
}

// The earlier repeat has to go first; two running side by side would take off two seconds every
// second.
void SpinWheel::startCountdown() {
  cancelScheduled("RemaingTime");
  scheduleRepeating("RemaingTime", 0.0, 1.0);
}

void SpinWheel::initializeSpin() {
  auto& p = engine::Engine::current().prefs();
  const int64_t now = nowMs();
  spinning = false;
  setActiveOr(claimRewardDialogue, false, kOwner, "claimRewardDialogue");
  SetRemaingtime(now);
  startCountdown();
  setAnglePerItem();
  // DailySpinForFirstTime marks that this player has been here before; on the first visit the free
  // spin is opened whatever the flag held.
  if (p.getInt("DailySpinForFirstTime") == 0) {
    p.setInt("DailySpinForFirstTime", 1);
    p.setInt("FreeRewardRecive", 0);
  }
  // Exactly one full period after the claim already counts as due. Only then does the panel open
  // by itself.
  if (now - storedClaimMs() >= kPeriodMs) {
    p.setInt("FreeRewardRecive", 0);
    setActiveOr(dailySpin, true, kOwner, "dailySpin");
  }
}

void SpinWheel::ShowSpin() {
  auto& p = engine::Engine::current().prefs();
  // The first call only schedules the check and notes that it did; later calls set the buttons
  // from the claim flag. The timer shows together with the video button, when the free spin is
  // used up.
  if (p.getInt("StartingSpin") != 0) {
    const bool claimed = p.getInt("FreeRewardRecive") != 0;
    setActiveOr(spinBtn, !claimed, kOwner, "spinBtn");
    setActiveOr(watchVideoBtn, claimed, kOwner, "watchVideoBtn");
    setTimerParents(Timer, claimed);
  } else {
    schedule("initializeSpin", 1.0);
    p.setInt("StartingSpin", 1);
  }
  setActiveOr(dailySpin, true, kOwner, "dailySpin");
}

void SpinWheel::clickOnDailySpinButton() { setActiveOr(dailySpin, true, kOwner, "dailySpin"); }

void SpinWheel::clickOnSpinbutton() {
  if (spinning) return;
  auto& e = engine::Engine::current();
  // onEnd indexes reward and rewardstring with the same number, so extra captions do no harm but a
  // missing one would be read past the end.
  if (reward.empty() || animationCurves.empty() || rewardstring.size() < reward.size()) {
    e.log().error(std::string(kOwner) + ": 'reward' and 'animationCurves' need an entry each and 'rewardstring' one "
                  "caption per picture; the spin button does nothing.");
    return;
  }
  engine::Random fresh = e.random().spawn();
  // The upper bound is excluded: 2, 3 or 4 turns, and an itemNumber that is always a valid index.
  randomTime = fresh.range(2, 5);
  itemNumber = fresh.range(0, static_cast<int32_t>(reward.size()));
  // With 6 pictures, segment 2 and 3 turns this is 60 * 2 + 1080 = 1200 degrees, covered in 3
  // seconds.
  const float target = anglePerItem * static_cast<float>(itemNumber) + 360.0f * static_cast<float>(randomTime);
  WheelSpin w;
  w.wheel = spin;
  w.curves = animationCurves;
  w.newGenerator = true;
  w.onBegin = [this] {
    spinning = true;
    isSpinStopped = false;
    horn(mAudioScript, true);
  };
  // spinning is deliberately left true here: until giveReward clears it, the spin and cross
  // buttons do nothing while the claim is pending.
  w.onEnd = [this] {
    isSpinStopped = true;
    horn(mAudioScript, false);
    const auto i = static_cast<size_t>(itemNumber);
    if (engine::Image* img = claimRewardImage.get()) img->sprite = reward[i];
    if (engine::Label* l = rewardText.get()) l->text = rewardstring[i];
    startRoutine(showClaim());
  };
  startRoutine(SpinTheWheel(std::move(w), static_cast<float>(randomTime), target));
  // After an earlier spin isSpinStopped is still true until onBegin clears it, and playSound ends
  // at once if it finds it true, so the wheel's routine has to be started first.
  startRoutine(playSound());
  horn(mAudioScript, true);
}

engine::Routine SpinWheel::showClaim() {
  co_await engine::waitSeconds(1.0);
  setActiveOr(claimRewardDialogue, true, kOwner, "claimRewardDialogue");
}

// The flag is tested before each call, so once onEnd has set it this loop cannot start the horn
// again.
engine::Routine SpinWheel::playSound() {
  while (!isSpinStopped) {
    horn(mAudioScript, true);
    co_await engine::waitSeconds(0.01);
  }
}

void SpinWheel::giveReward() {
  auto& p = engine::Engine::current().prefs();
  setActiveOr(claimRewardDialogue, false, kOwner, "claimRewardDialogue");
  setActiveOr(spinBtn, false, kOwner, "spinBtn");
  setActiveOr(watchVideoBtn, true, kOwner, "watchVideoBtn");
  setTimerParents(Timer, true);
  // Only a free spin moves the claim time. A spin earned by video finds the flag at 1 and leaves
  // the running countdown alone.
  if (p.getInt("FreeRewardRecive") == 0) {
    // One reading: the stored time and the countdown agree to the millisecond.
    const int64_t now = nowMs();
    p.setString(kStoredKey, std::to_string(now));
    SetRemaingtime(now);
    startCountdown();
    p.setInt("FreeRewardRecive", 1);
  }
  spinning = false;
}

void SpinWheel::clickOnCrossButton() {
  if (spinning) return;
  setActiveOr(dailySpin, false, kOwner, "dailySpin");
  setActiveOr(claimRewardDialogue, false, kOwner, "claimRewardDialogue");
}

// Spins at once, without another press. FreeRewardRecive is not touched, so this extra spin does
// not push back the next free one.
void SpinWheel::RewardedVideoComplete() {
  setActiveOr(spinBtn, true, kOwner, "spinBtn");
  setTimerParents(Timer, false);
  clickOnSpinbutton();
  setActiveOr(watchVideoBtn, false, kOwner, "watchVideoBtn");
}

void SpinWheel::RewardedInterstatialComplete() { RewardedVideoComplete(); }

void SpinWheel::RewardedVideoSkip() {
  engine::Engine::current().log().error(std::string(kOwner) + ".RewardedVideoSkip: not implemented.");
}

void SpinWheel::RewardedInterstatiaSkip() {
  engine::Engine::current().log().error(std::string(kOwner) + ".RewardedInterstatiaSkip: not implemented.");
}

// Shows the value before taking a second off: from 2, the ticks show 00:00:02 and 00:00:01, and
// the third hides the timer and ends the repeat.
void SpinWheel::RemaingTime() {
  if (remaingTime <= 0) {
    setTimerParents(TimerText, false);
    cancelScheduled();
    return;
  }
  const std::string text = countdownText(remaingTime);
  if (engine::Label* l = TimerText.get()) l->text = text;
  if (engine::Label* l = Timer.get()) l->text = text;
  --remaingTime;
}

}  // namespace game

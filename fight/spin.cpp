/*
 * Turns the wheel to a randomly drawn prize, stores that prize as the bet and leads on to the
 * rooster choice. A press only raises startspining; the next frameStep draws the result and starts
 * the routine, whose callbacks set spinning and finally run endSpin. Timers then call betdialogue
 * and, after it, Success.
 */
#include "fight/spin.h"

#include "core/ads_manager.h"
#include "core/scene_steps.h"
#include "core/spin_the_wheel.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

namespace {

engine::Engine& eng() { return engine::Engine::current(); }

constexpr float kSecondsPerTurn = 5.0f;
constexpr double kDialogueDelay = 0.3;
constexpr double kLoadDelay = 2.0;  // after the dialogue: 2.3 s after the stop

void setText(const engine::Ref<engine::Label>& label, std::string text, const char* field) {
  if (engine::Label* l = label.get()) l->text = std::move(text);
  else eng().log().error(std::string("Spin: '") + field + "' is not set in the scene; step skipped.");
}

}  // namespace

std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void Spin::describe(engine::KindBuilder<Spin>& k) {
  k.field("prize", &Spin::prize)
      .field("animationCurves", &Spin::animationCurves)
      .field("BetDialogue", &Spin::BetDialogue)
      .field("loading", &Spin::loading)
      .field("prizes", &Spin::prizes)
      .field("opponentname", &Spin::opponentname)
      .field("_player", &Spin::_player);
  k.method("spin", &Spin::spin).method("betdialogue", &Spin::betdialogue).method("Success", &Spin::Success);
}

void Spin::start() {
  spinning = false;
  // Whole degrees per prize: 8 prizes give 45. An empty list gives 0 instead of dividing by zero.
  anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int32_t>(prize.size()));
  if (prize.empty()) eng().log().error("Spin on '" + object().name() + "': 'prize' is empty; the wheel will not spin.");
  if (animationCurves.empty())
    eng().log().error("Spin on '" + object().name() + "': 'animationCurves' is empty; the wheel will not spin.");
  mAudioScript = mainCameraAudio();
}

void Spin::onEnabled() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
}

void Spin::onDisabled() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
}

void Spin::spin() {
  if (!usable()) return;
  if (AudioScript* a = mAudioScript.get()) a->playButtonClickSound();
  // A press during a turn has no effect: frameStep waits while spinning is true, and endSpin
  // lowers this flag as well.
  startspining = true;
}

void Spin::frameStep() {
  if (!startspining || spinning || !usable()) return;
  engine::Random& random = eng().random();
  randomTime = random.range(1, 4);
  itemNumber = random.range(0, static_cast<int32_t>(prize.size()));
  // With 8 prizes, item 3 and 2 turns this is 45 * 3 + 360 * 2 = 855 degrees, over 10 seconds. The
  // prize is settled here, before the wheel moves.
  const float target = anglePerItem * static_cast<float>(itemNumber) + 360.0f * static_cast<float>(randomTime);
  if (AudioScript* a = mAudioScript.get()) a->playHornClickSound();
  WheelSpin wheel;
  // The routine holds a bare pointer to the object and its callbacks hold this, so it must not
  // outlast the component.
  wheel.wheel = &object();
  wheel.curves = animationCurves;
  wheel.logLine = "Animation Curve is:";
  wheel.onBegin = [this] { spinning = true; };
  wheel.onEnd = [this] { endSpin(); };
  startRoutine(SpinTheWheel(std::move(wheel), kSecondsPerTurn * static_cast<float>(randomTime), target));
}

void Spin::endSpin() {
  spinning = false;
  // Left raised, this would make the next frameStep start another turn unasked.
  startspining = false;
  if (AudioScript* a = mAudioScript.get()) a->pStopHornClickSound();
  const int32_t stake = prize[static_cast<size_t>(itemNumber)];
  setText(prizes, "Bet: " + std::to_string(stake), "prizes");
  eng().prefs().setInt("Bet", stake);
  schedule("betdialogue", kDialogueDelay);
}

void Spin::betdialogue() {
  Player* p = _player.get();
  if (!p) eng().log().error("Spin: '_player' is not set in the scene; the opponent's name is left empty.");
  setText(opponentname, upperAscii(p ? p->countryname : std::string()), "opponentname");
  setActiveOr(BetDialogue, true, "Spin", "BetDialogue");
  schedule("Success", kLoadDelay);
}

void Spin::Success() {
  setActiveOr(loading, true, "Spin", "loading");
  eng().log().info("scuess");
  eng().scenes().load("PlayerSelection");
}

}  // namespace game

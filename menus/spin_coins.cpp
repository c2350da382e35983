/*
 * Picks a winning segment first and then turns the wheel to it, so the payout never has to be read
 * from the wheel's angle. A press only raises startspining; the next frameStep draws the numbers
 * and hands SpinTheWheel two callbacks, and the closing one pays the coins and schedules the
 * result panel.
 */
#include "menus/spin_coins.h"

#include <string>

#include "core/coins.h"
#include "core/scene_steps.h"
#include "core/spin_the_wheel.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "menus/menu_steps.h"

namespace game {

namespace {
constexpr const char* kOwner = "spinCoins";
}

void spinCoins::describe(engine::KindBuilder<spinCoins>& k) {
  k.field("prize", &spinCoins::prize)
      .field("animationCurves", &spinCoins::animationCurves)
      .field("BetDialogue", &spinCoins::BetDialogue)
      .field("prizes", &spinCoins::prizes)
      .method("spin", &spinCoins::spin)
      .method("betdialogue", &spinCoins::betdialogue);
}

void spinCoins::start() {
  spinning = false;
  // Whole-number division: 8 prizes give 45 degrees each. An empty list gives 0 instead of
  // dividing by zero.
  anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int32_t>(prize.size()));
  engine::GameObject* camera = engine::Engine::current().world().find("Main Camera");
  mAudioScript = camera ? camera->getComponent<AudioScript>() : nullptr;
}

void spinCoins::spin() {
  click(mAudioScript);
  startspining = true;
}

void spinCoins::frameStep() {
  // startspining stays true for the whole turn, so spinning is what keeps later frames from
  // launching a second one. A press during a turn is swallowed, because the end clears both flags.
  if (!startspining || spinning) return;
  auto& e = engine::Engine::current();
  if (prize.empty() || animationCurves.empty()) {
    startspining = false;
    e.log().error(std::string(kOwner) + ": 'prize' and 'animationCurves' need an entry each; the wheel does not turn.");
    return;
  }
  randomTime = e.random().range(1, 3);
  itemNumber = e.random().range(0, static_cast<int32_t>(prize.size()));
  // With 8 prizes, segment 3 and 2 turns this is 45 * 3 + 720 = 855 degrees, covered in 10
  // seconds.
  const float target = anglePerItem * static_cast<float>(itemNumber) + 360.0f * static_cast<float>(randomTime);
  if (AudioScript* a = mAudioScript.get()) a->playHornClickSound();
  WheelSpin w;
  w.wheel = &object();
  w.curves = animationCurves;
  w.timerStart = 0.5f;
  w.logLine = "Animation Curve is:";
  w.onBegin = [this] { spinning = true; };
  w.onEnd = [this] {
    spinning = false;
    startspining = false;
    if (AudioScript* a = mAudioScript.get()) a->pStopHornClickSound();
    const int32_t won = prize[static_cast<size_t>(itemNumber)];
    if (engine::Label* l = prizes.get()) l->text = "Coins: " + std::to_string(won);
    addCoins(won);
    schedule("betdialogue", 0.3);
  };
  startRoutine(SpinTheWheel(std::move(w), 5.0f * static_cast<float>(randomTime), target));
}

void spinCoins::betdialogue() { setActiveOr(BetDialogue, true, kOwner, "BetDialogue"); }

}  // namespace game

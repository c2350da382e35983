/*
 * Carries the player's rooster through defeat and recovery. physicsStep sees the empty bar, calls
 * fall and schedules the offer or the loss under the method names that describe registers. The
 * offer stops the clock, and SpendMoney or Life stands the rooster up and starts it again. The
 * "Player" tag and the animator's Ground and Death flags change together, so that the rest of the
 * fight sees the rooster as either standing or fallen.
 */
#include "fight/ads.h"

#include "core/ads_manager.h"
#include "core/coins.h"
#include "core/keys.h"
#include "core/scene_steps.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "fight/fight_rooster.h"
#include "fight/game_play_fighting.h"

namespace game {

namespace {

engine::Engine& eng() { return engine::Engine::current(); }

constexpr double kFallDelay = 3.0;
constexpr float kStandUpLife = 0.5f;
constexpr float kOpponentLowBar = 0.1f, kOpponentTopUp = 0.03f;

}  // namespace

void Ads::describe(engine::KindBuilder<Ads>& k) {
  k.field("gameplaybuttons", &Ads::gameplaybuttons)
      .field("watchaddbutton", &Ads::watchaddbutton)
      .field("specialoffer", &Ads::specialoffer)
      .field("spendmoneybutton", &Ads::spendmoneybutton);
  k.method("SpendMoney", &Ads::SpendMoney)
      .method("WatchVideoAdd", &Ads::WatchVideoAdd)
      .method("Fail", &Ads::Fail)
      .method("specialofferdialogue", &Ads::specialofferdialogue)
      .method("Life", &Ads::Life);
}

void Ads::setActive(const engine::ObjectRef& ref, bool on, const char* field) { setActiveOr(ref, on, "Ads", field); }

void Ads::start() { m_Anim = object().getComponent<engine::Animator>(); }

// Called on each physics step while the bar stays empty, so it only sets states that can be set
// again without effect.
void Ads::fall() {
  if (engine::Animator* a = m_Anim.get()) {
    a->setBool("Attack", false);
    a->setBool("Attack1", false);
    a->setBool("Ground", false);
    a->setBool("Death", true);
  }
  object().setTag("Untagged");
}

void Ads::physicsStep() {
  engine::Image* bar = healthBar(object(), "Ads");
  if (!bar || bar->fillAmount() > 0.0f) return;
  // Without an ads manager the two branches exclude each other: 100 coins lead to the offer, 99 to
  // the loss. With one, both calls are scheduled with the same delay.
  const bool wrapper = AdsManager::instance.get() != nullptr;
  const int32_t coins = coinTotal();
  // Scheduled only when none is pending: the same outcome without a pile of calls.
  if (wrapper || coins >= kContinuePrice) {
    fall();
    if (!isScheduled("specialofferdialogue")) schedule("specialofferdialogue", kFallDelay);
  }
  if (wrapper || coins < kContinuePrice) {
    fall();
    if (!isScheduled("Fail")) schedule("Fail", kFallDelay);
  }
}

void Ads::specialofferdialogue() {
  eng().clock().setTimeScale(0.0f);
  setActive(watchaddbutton, false, "watchaddbutton");
  if (coinTotal() < kContinuePrice) setActive(spendmoneybutton, false, "spendmoneybutton");
  setActive(specialoffer, true, "specialoffer");
  setActive(gameplaybuttons, false, "gameplaybuttons");
  // Drops this component's pending calls, so a Fail scheduled beside the offer does not end the
  // fight while the player is choosing.
  cancelScheduled();
}

// The part shared by both ways of standing up. With fromLife it also restores the tag and the
// animation; SpendMoney passes false and restores them itself after taking the price.
void Ads::standUp(bool fromLife) {
  if (engine::Image* bar = healthBar(object(), "Ads")) bar->setFillAmount(bar->fillAmount() + kStandUpLife);
  // An opponent close to falling gets a little back: below 0.1 it gains 0.03, so 0.05 becomes
  // 0.08, while 0.1 or more stays as it is.
  engine::GameObject* enemy = eng().world().find("EnemyRooster");
  if (!enemy) eng().log().error("Ads: no active object named \"EnemyRooster\"; its bar is left as it is.");
  else if (engine::Image* e = healthBar(*enemy, "Ads"); e && e->fillAmount() < kOpponentLowBar)
    e->setFillAmount(e->fillAmount() + kOpponentTopUp);
  if (fromLife) {
    object().setTag("Player");
    if (engine::Animator* a = m_Anim.get()) {
      a->setBool("Ground", true);
      a->setBool("Death", false);
    }
  }
  setActive(specialoffer, false, "specialoffer");
}

// Stands the rooster up without touching the coins.
void Ads::Life() {
  standUp(true);
  setActive(gameplaybuttons, true, "gameplaybuttons");
  eng().clock().setTimeScale(1.0f);
}

void Ads::SpendMoney() {
  // The pay button is hidden below 100, yet nothing may charge a player who cannot pay.
  if (coinTotal() < kContinuePrice) {
    eng().log().error("Ads: SpendMoney with fewer than 100 coins; nothing done.");
    return;
  }
  standUp(false);
  addCoins(-kContinuePrice);
  object().setTag("Player");
  if (engine::Animator* a = m_Anim.get()) {
    a->setBool("Ground", true);
    a->setBool("Death", false);
  }
  setActive(gameplaybuttons, true, "gameplaybuttons");
  eng().clock().setTimeScale(1.0f);
}

void Ads::WatchVideoAdd() { eng().log().info("showrewarded"); }

// Clears the choice of opponents as not beaten and stores 2 under kTimesUpKey, where
// GamePlayFighting::GameOver stores 3.
void Ads::Fail() {
  settleChosenOpponents(false);
  eng().scenes().load("GameOver");
  eng().prefs().setInt(kTimesUpKey, 2);
}

}  // namespace game

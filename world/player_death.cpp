/*
 * Runs the offer to continue after a crash. PlayerCar shows the dialog and calls
 * specialofferdialogue, which stops game time and hides the buttons that do not apply. SpendMoney
 * and newspecialoffer close the dialog and start time again, with and without a charge, while
 * Death loads "GameOver". start must have set the static instance before a crash, since PlayerCar
 * finds the offer through it.
 */
#include "world/player_death.h"

#include "core/coins.h"
#include "core/keys.h"
#include "core/scene_steps.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "world/player.h"

namespace game {

using engine::Engine;

namespace {
Engine& eng() { return Engine::current(); }
}  // namespace

void PlayerDeath::describe(engine::KindBuilder<PlayerDeath>& k) {
  k.field("specialoffer", &PlayerDeath::specialoffer)
      .field("spendmoneybutton", &PlayerDeath::spendmoneybutton)
      .field("watchaddbutton", &PlayerDeath::watchaddbutton);
  k.method("specialofferdialogue", &PlayerDeath::specialofferdialogue)
      .method("SpendMoney", &PlayerDeath::SpendMoney)
      .method("Death", &PlayerDeath::Death)
      .method("WatchVideoAdd", &PlayerDeath::WatchVideoAdd)
      .method("newspecialoffer", &PlayerDeath::newspecialoffer)
      .method("CompleteMethod", &PlayerDeath::CompleteMethod);
}

void PlayerDeath::start() { instance = this; }

// A total of 100 leaves spendmoneybutton as it was, while 99 hides it; watchaddbutton is hidden
// each time.
void PlayerDeath::specialofferdialogue() {
  eng().clock().setTimeScale(0.0f);
  setActiveOr(watchaddbutton, false, "PlayerDeath", "watchaddbutton");
  // Once hidden, nothing shows the paid continue again during this visit.
  if (coinTotal() < 100) setActiveOr(spendmoneybutton, false, "PlayerDeath", "spendmoneybutton");
}

void PlayerDeath::SpendMoney() {
  setActiveOr(spendmoneybutton, false, "PlayerDeath", "spendmoneybutton");
  setActiveOr(specialoffer, false, "PlayerDeath", "specialoffer");
  // No balance test: the button only stands where the total was at least 100.
  addCoins(-100);
  // Undoes the 0 set by specialofferdialogue; without this the game would stay frozen behind the
  // closed dialog.
  eng().clock().setTimeScale(1.0f);
  // The crash's horn loops until stopped; the game goes on without it.
  if (Player* p = Player::instance.get()) {
    if (AudioScript* a = p->mAudioScript.get()) a->pStopHornClickSound();
  } else {
    eng().log().error("PlayerDeath: no live Player; the horn is left as it is.");
  }
}

void PlayerDeath::Death() {
  // Written before the scene is requested, so the value is in place when "GameOver" comes up.
  eng().prefs().setInt(kGameplay2Key, 2);
  eng().scenes().load("GameOver");
}

void PlayerDeath::WatchVideoAdd() {
  eng().log().info("showrewarded");
  setActiveOr(specialoffer, false, "PlayerDeath", "specialoffer");
}

void PlayerDeath::newspecialoffer() {
  setActiveOr(specialoffer, false, "PlayerDeath", "specialoffer");
  // Time runs again as in SpendMoney, but no coins are taken and spendmoneybutton keeps its state.
  eng().clock().setTimeScale(1.0f);
}

void PlayerDeath::CompleteMethod(bool completed) {
  // With false the dialog stays open, so the player can still choose another way on.
  if (completed) setActiveOr(specialoffer, false, "PlayerDeath", "specialoffer");
}

}  // namespace game

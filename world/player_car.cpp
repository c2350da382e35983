/*
 * Handles what the car touches and how the player leaves it. Trigger tags add coins, count
 * roosters or schedule the win, while a "Death" collision opens the offer held by PlayerDeath.
 * Sounds, the coin counter and the walking character belong to Player, so these steps go through
 * playerOrReport and are skipped when it returns null. carExit reverses what Player::toDriving did
 * to the cameras, controls and joystick.
 */
#include "world/player_car.h"

#include "core/coins.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/view/mesh_renderer.h"
#include "world/find_steps.h"
#include "world/map_marker.h"
#include "world/player.h"
#include "world/player_death.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

constexpr const char* kOwner = "PlayerCar";

Engine& eng() { return Engine::current(); }

// The walking character's component, which the car's handlers go through;
// a stale one writes an error line and the caller skips its step.
Player* playerOrReport() {
  Player* p = Player::instance.get();
  if (!p) eng().log().error("PlayerCar: no live Player in the scene; step skipped.");
  return p;
}

}  // namespace

void PlayerCar::describe(engine::KindBuilder<PlayerCar>& k) {
  k.field("count", &PlayerCar::count);
  k.method("carExit", &PlayerCar::carExit)
      .method("CarMode1", &PlayerCar::CarMode1)
      .method("Success", &PlayerCar::Success)
      .method("spendcoins", &PlayerCar::spendcoins)
      .method("watchad", &PlayerCar::watchad)
      .method("Adcoins", &PlayerCar::Adcoins);
}

const char* PlayerCar::roosterModelFor(int32_t count) {
  // The eleventh rooster shows "Roostercar11": no count names "Roostercar10".
  static constexpr const char* kModels[] = {"Roostercar",  "Roostercar1", "Roostercar2", "Roostercar3",
                                            "Roostercar4", "Roostercar5", "Roostercar6", "Roostercar7",
                                            "Roostercar8", "Roostercar9", "Roostercar11"};
  // Must come before the lookup, which uses count - 1: 1 gives "Roostercar", 2 gives "Roostercar1"
  // and 11 gives "Roostercar11", while 0 or 12 would read outside the table.
  if (count < 1 || count > 11) return nullptr;
  return kModels[count - 1];
}

void PlayerCar::start() {
  instance = this;
  player = &object();
}

void PlayerCar::click() {
  // The click sound comes from the Player's audio script; without a live Player there is an error
  // line and no sound, and the caller carries on.
  if (Player* p = playerOrReport())
    if (AudioScript* a = p->mAudioScript.get()) a->playButtonClickSound();
}

void PlayerCar::onTrigger(GameObject& other) {
  const std::string& tag = other.tag();
  if (tag == "Destination") {
    other.setActive(false);
    click();
    schedule("Success", 0.5);
  }
  if (tag == "Dollar") {
    click();
    Player* p = playerOrReport();
    // A missing Player has already been logged by playerOrReport, so the error below is kept for a
    // Player that has no counter.
    if (Counter* c = p ? p->_counter.get() : nullptr) c->Count(10);
    else if (p) eng().log().error("PlayerCar: the Player has no coin counter; coins not changed.");
    other.setActive(false);
    return;
  }
  if (tag == "levelsuccess") {
    // Raised before the model is chosen, so the first rooster is number 1. It keeps rising past
    // 11; those pick-ups show no model but still go through the marker steps below.
    ++count;
    click();
    other.setActive(false);
    if (const char* name = roosterModelFor(count)) {
      GameObject* rooster = findOrReport(kOwner, name);
      GameObject* model = rooster ? rooster->child(0) : nullptr;
      // Logs only when the named object exists but has no child; the lookup above deals with a
      // missing object.
      if (rooster && !model) eng().log().error(std::string("PlayerCar: '") + name + "' has no model child; step skipped.");
      setEnabledOn<engine::MeshRenderer>(model, true);
    }
    if (GameObject* markers = findOrReport(kOwner, "Markers")) {
      // Each pick-up detaches one child, so the next pick-up finds a different one in first place.
      if (GameObject* first = markers->child(0)) first->detach();
      else eng().log().error("PlayerCar: 'Markers' has no child left to detach; step skipped.");
    }
    if (GameObject* two = findOrReport(kOwner, "2")) {
      if (MapMarker* m = two->getComponent<MapMarker>()) m->setEnabled(true);
      else eng().log().error("PlayerCar: '2' has no MapMarker; step skipped.");
    }
  }
}

void PlayerCar::onCollision(GameObject& other) {
  if (other.tag() != "Death") return;
  // Switched off before the offer opens, so the same rock is no longer in the way when the game
  // goes on.
  other.setActive(false);
  if (Player* p = playerOrReport())
    if (AudioScript* a = p->mAudioScript.get()) a->playHornClickSound();
  PlayerDeath* offer = PlayerDeath::instance.get();
  if (!offer) {
    eng().log().error("PlayerCar: no live PlayerDeath in the scene; no continue offer.");
    return;
  }
  // The dialog is shown first; specialofferdialogue then stops the clock and decides which of its
  // buttons stay.
  if (GameObject* dialog = offer->specialoffer.get()) dialog->setActive(true);
  else eng().log().error("PlayerCar: the offer's 'specialoffer' is not set; dialog not shown.");
  offer->specialofferdialogue();
}

void PlayerCar::carExit() {
  GameObject* cam = findOrReport(kOwner, "Main Camera");
  setEnabledOn<RealCamera>(cam, true);
  cam = findOrReport(kOwner, "Main Camera");
  setEnabledOn<SmoothFollowCS>(cam, false);
  // The same four children that toDriving switched on.
  setChildImages(findOrReport(kOwner, kCarControlsName), {0, 1, 2, 3}, false);
  Player* p = playerOrReport();
  // The joystick as the Player kept it: after a switch to driving by
  // CarMode it is off and a find by name would miss it.
  GameObject* joystick = p ? p->joystick.get() : nullptr;
  // Covers both ways into the car. After CarMode the object itself is off and must be switched on;
  // after CarMode1 it is still active and only its images, restored below, were hidden. Without a
  // kept joystick the search by name is the fallback.
  if (joystick) joystick->setActive(true);
  else joystick = findOrReport(kOwner, "Joystick");
  setChildImages(joystick, {0, 1, 2}, true);
  // The camera and control steps above work without a Player; what follows needs its reference to
  // the walker.
  if (!p) return;
  GameObject* walker = p->player.get();
  if (!walker) {
    eng().log().error("PlayerCar: the Player's walking character is gone; it stays in the car.");
    return;
  }
  walker->setActive(true);
  // The walker was off during the drive, so it is moved to where the car stands now instead of
  // reappearing where it got in.
  walker->transform().setPosition(object().transform().position());
  // A car entered without its key (from the dealer or a car-mode start)
  // must be enterable again: the button the key would have shown comes up.
  setChild(findOrReport(kOwner, "Canvas"), kCarEnterChild, true);
}

void PlayerCar::CarMode1() {
  // Goes through the Player so that both classes share one switch to driving, the one that leaves
  // the joystick object active.
  if (Player* p = playerOrReport()) p->CarMode1();
}

void PlayerCar::Success() {
  eng().scenes().load("GameOver");
  eng().prefs().setInt(kLevelSuccessKey, 1);
}

void PlayerCar::spendcoins() {
  // Exactly 100 is enough and leaves 0; at 99 nothing changes, neither the total nor the canvas.
  if (coinTotal() < 100) return;
  addCoins(-100);
  GameObject* canvas = findOrReport(kOwner, "Canvas");
  // Child 10 takes the place of child 11 only after the coins have been taken.
  setChild(canvas, 10, true);
  setChild(canvas, 11, false);
}

// Adds enough for two calls of spendcoins, at 100 each.
void PlayerCar::Adcoins() { addCoins(200); }

}  // namespace game

/*
 * Reacts to what the walking character touches, choosing by the object's tag and, for "Particle",
 * by StaticVariables::LevelCounter as well. start caches the components and objects that later
 * steps need; onTrigger acts at once or schedules CarMode or Success for later. Both car modes go
 * through toDriving, which swaps the cameras and controls and switches this object off. PlayerCar
 * reaches this component through the static instance to play sounds, count coins and bring the
 * walker back.
 */
#include "world/player.h"

#include "core/keys.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "world/find_steps.h"
#include "world/level_table.h"
#include "world/main_script.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

Engine& eng() { return Engine::current(); }

// The game:: prefix is needed: inside this unnamed namespace the one-argument version hides the
// shared two-argument helper.
GameObject* findOrReport(const char* name) { return game::findOrReport("Player", name); }

void setChildImages(const char* objectName, std::initializer_list<size_t> children, bool on) {
  game::setChildImages(findOrReport(objectName), children, on);
}

}  // namespace

void Player::describe(engine::KindBuilder<Player>& k) {
  k.field("_counter", &Player::_counter).field("countryname", &Player::countryname);
  // onTrigger passes "CarMode" and "Success" to schedule as strings, so a renamed method must be
  // changed in both places.
  k.method("CarMode", &Player::CarMode).method("CarMode1", &Player::CarMode1).method("Success", &Player::Success);
}

void Player::start() {
  instance = this;
  // Taken at the start and kept: PlayerCar::carExit uses this reference to switch the walker on
  // again and move it to the car.
  player = eng().world().findWithTag("Player");
  joystick = eng().world().find("Joystick");
  if (GameObject* cam = eng().world().find("Main Camera")) {
    _mainscript = cam->getComponent<MainScript>();
    mAudioScript = cam->getComponent<AudioScript>();
  }
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
}

void Player::click() {
  if (AudioScript* a = mAudioScript.get()) a->playButtonClickSound();
}

void Player::onTrigger(GameObject& other) {
  const std::string tag = other.tag();
  // Gains and charges share this check: without a counter the coins stay unchanged and an error is
  // logged, but the rest of the trigger's step still runs.
  auto count = [this](int32_t amount, bool negative) {
    Counter* c = _counter.get();
    if (!c) {
      eng().log().error("Player: no coin counter set; coins not changed.");
      return;
    }
    if (negative) c->CountNegative(amount);
    else c->Count(amount);
  };

  // At most one k matches. For "level3" the listed children of "Level3" are switched on and
  // driving starts a second later; once levelCounter1 is above 10, these triggers do nothing.
  for (int k = 1; k <= 10; ++k) {
    if (tag != "level" + std::to_string(k) || StaticVariables::levelCounter1 > 10) continue;
    other.setActive(false);
    eng().log().info("levelcounter1 " + std::to_string(StaticVariables::levelCounter1));
    click();
    std::string name = "Level" + std::to_string(k);
    for (int child : carLevel(k)->triggerChildren) setChild(findOrReport(name.c_str()), static_cast<size_t>(child), true);
    schedule("CarMode", 1.0);
  }

  if (tag == "Particle" && StaticVariables::LevelCounter == 1) {
    click();
    other.setActive(false);
    count(1000, false);
    schedule("Success", 2.0);
  }
  if (tag == "Dollar") {
    click();
    count(10, false);
    other.setActive(false);
  }
  // At this level the touch costs 1000 through CountNegative, where level 1 adds 1000 through
  // Count. It also leads to driving after half a second instead of to the win.
  if (tag == "Particle" && StaticVariables::LevelCounter == 2) {
    click();
    other.setActive(false);
    if (GameObject* markers = findOrReport("Markers"))
      if (GameObject* first = markers->child(0)) first->detach();
    GameObject* level2 = findOrReport("Level2");
    setChild(level2, 1, true);
    setChild(level2, 2, false);
    count(1000, true);
    schedule("CarMode", 0.5);
  }
  if (tag == "Particle" && StaticVariables::LevelCounter >= 3) {
    GameObject* parent = other.parent();
    // The opponent is named by the marker's parent, not by the marker itself; a marker without a
    // parent yields an empty name, which goes through the same check.
    std::string country = parent ? parent->name() : "";
    // Only a marker under one of the fifteen countries may choose an
    // opponent: anything else would store a stray key.
    if (!isOpponentKey(country)) {
      eng().log().error("Player: the touched marker's parent '" + country + "' is not an opponent country; ignored.");
    } else {
      click();
      other.setActive(false);
      if (MainScript* m = _mainscript.get()) {
        if (GameObject* wheel = m->spinthewheel.get()) wheel->setActive(true);
        if (GameObject* hud = m->Gameplaybuttons.get()) hud->setActive(false);
      }
      // The country is both the key and the value, so each opponent touched has its own entry and
      // an earlier one is not overwritten.
      eng().prefs().setString(country, country);
      countryname = country;
    }
  }
  if (tag == "car1") {
    click();
    other.setActive(false);
    setChild(findOrReport("Canvas"), kCarEnterChild, true);
  }
}

void Player::toDriving(bool hideJoystickObject) {
  GameObject* cam = findOrReport("Main Camera");
  setEnabledOn<RealCamera>(cam, false);
  cam = findOrReport("Main Camera");
  setEnabledOn<SmoothFollowCS>(cam, true);
  setChildImages(kCarControlsName, {0, 1, 2, 3}, true);
  // CarMode switches the whole joystick object off, while CarMode1 hides only the images of its
  // children 0 to 2 and leaves the object active. PlayerCar::carExit has to undo either one.
  if (hideJoystickObject) {
    if (GameObject* j = findOrReport("Joystick")) j->setActive(false);
  } else {
    setChildImages("Joystick", {0, 1, 2}, false);
  }
  object().setActive(false);
  if (GameObject* p = eng().world().findWithTag("Player")) setChild(p, 0, false);
}

void Player::CarMode() { toDriving(true); }
void Player::CarMode1() { toDriving(false); }

void Player::Success() {
  eng().scenes().load("GameOver");
  // The same key as in PlayerCar::Success, so a win on foot and a win by car are recorded alike.
  eng().prefs().setInt(kLevelSuccessKey, 1);
}

}  // namespace game

#pragma once
// The fight scene's controller: dresses the player's rooster from the stored
// skin and accessories, brings in the chosen opponent and stands the player
// opposite it, unlocks the three attacks, shows the coins and the bet, and
// runs the pause, settings, quality, give-up and home buttons.

#include <string>
#include <vector>

#include "core/audio_script.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class GamePlayFighting : public engine::Component {
 public:
  static void describe(engine::KindBuilder<GamePlayFighting>& k);

  std::vector<engine::ObjectRef> countreyroosters;  // slot order of kOpponentRoosterKeys
  std::vector<engine::ObjectRef> Positions;         // where the player stands against each slot
  std::vector<engine::ObjectRef> CamPositions;
  engine::ObjectRef player;  // the object tagged "Player"
  engine::ObjectRef cameraa;
  engine::ObjectRef Gameplaybuttons;
  engine::ObjectRef PauseScreen;
  engine::ObjectRef settingsdialogue;
  engine::ObjectRef cap, rightchanchan, leftchanchan, helmet, helmetwithhairs, shirt, rightmughalshoe,
      rightcasualshow, leftmughalshoe, leftcasualshoe, redhaar, jewellery;
  engine::Ref<AudioScript> mAudioScript;
  engine::Ref<engine::Label> earning;
  engine::Ref<engine::Label> betworth;
  engine::ObjectRef Player;  // the model whose skinned mesh takes the country material
  std::string myMaterial;    // empty: none

  void PauseButton();
  void resume();
  void Settings();
  void SettingsOkButton();
  void QualityLow();
  void QualityMedium();
  void QualityHigh();
  void GameOver();
  void HomeButton();
  void Camera1() {}
  void watchAdToFireUnlock();
  void watchAdToAttack1Unlock();
  void watchAdToAttack2Unlock();
  void UnlockGun1();
  void AttackOneUnlocked1();
  void AttackOneUnlocked2();

 protected:
  void wake() override;
  void start() override;
  void frameStep() override;

 private:
  void click();
  void setActive(const engine::ObjectRef& ref, bool on, const char* field);
  void setQuality(int level);
};

// Unlocks an attack's triple of buttons, found by object name: "Gun", "Gun1",
// "Gun2" for the gun, "Attack1", "attack1", "attack2" and "Attack2",
// "attack22", "attack3" for the two extra attacks.
void unlockAttackTriple(std::string_view a, std::string_view b, std::string_view c);

// Every opponent key still in the chosen state becomes the integer 1 when
// `beaten` (a win), else the string "null" (give-up, home, loss); beaten,
// cleared and never-chosen keys are left alone.
void settleChosenOpponents(bool beaten);

}  // namespace game

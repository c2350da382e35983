#pragma once
// The menu of the start screen ("StartScene") and of the main menu
// ("MainMenu"): one component that branches on the active scene's name when
// it starts, and the handlers of both scenes' buttons.

#include <memory>
#include <string>

#include "core/audio_script.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/label.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  static void describe(engine::KindBuilder<MainMenu>& k);
  static inline engine::Ref<MainMenu> instance;

  // The last level of the two main modes; a continue never goes past it.
  static constexpr int32_t kLastLevel = 18;

  std::string PlayNextScene;
  engine::ObjectRef MusicOnButton, MusicOffButton;
  engine::ObjectRef LoadingImg;
  engine::ObjectRef privacydiag;
  engine::ObjectRef cam;
  engine::Ref<AudioScript> mAudioScript;
  engine::ObjectRef NewGameDialogue;
  engine::Ref<engine::Label> totalEarningTxt;

  void PlayButton();
  void PlayNoButton();
  void PlayYesButton(const std::string& nextSceneName);
  void LoadGame(const std::string& nextSceneName);
  void GamePlay1();
  void GamePlay2();
  void CharacterSelectionScreen();
  void Mainmenu1();
  void shopcharacter(const std::string& nextSceneName);
  void MusicOn();
  void MusicOff();
  void Accept();
  void Privacy_Policy_Pressed();
  void facebook();
  void SponsorApps();
  void RateUsButton();
  void AdsMoreGameLink();
  void WatchAd();
  void WatchAd2x();
  void modeUnlockAds1();
  void modeUnlockAds2();
  void AddCoins();
  void DoubleReward();
  void modeUnlocked1();
  void unlockedmode2();

  // The fixed outside addresses, ours.
  static constexpr const char* kPrivacyPolicyUrl = "https://rooster-game.example/privacy";
  static constexpr const char* kPrivacyPolicyUrl2 = "https://rooster-game.example/privacy/terms";
  static constexpr const char* kMakerUrl = "https://rooster-game.example/studio";
  static constexpr const char* kOtherGameUrl = "https://rooster-game.example/games/farm-run";
  static constexpr const char* kThisGameUrl = "https://rooster-game.example/games/rooster";

 protected:
  void start() override;
  void frameStep() override;

 private:
  void setLevelCounterFromProgress();
  void loadingOn();
  void switchSound(bool listenerOn);
  void openMode(const char* button, const char* picture);
  // A second background load while one is on its way is ignored, with an
  // information line; true when one is on its way.
  bool loading();
  void loadInBackground(const std::string& scene);

  std::shared_ptr<engine::BackgroundLoad> load_;
};

}  // namespace game

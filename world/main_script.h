#pragma once
// The level driver on "Main Camera" of each world scene: prepares the level
// that the mode flags and level counters name, runs the countdown, ends the
// level when it reaches 0, and carries the handlers of the HUD's buttons.

#include <functional>
#include <string>
#include <vector>

#include "core/audio_script.h"
#include "core/counter.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/view/camera.h"
#include "engine/view/mesh_renderer.h"

namespace game {

class MainScript : public engine::Component {
 public:
  static void describe(engine::KindBuilder<MainScript>& k);

  static inline engine::Ref<MainScript> instance;  // never set
  std::vector<engine::ObjectRef> Positions;   // random spawn points, entries 0 to 2
  std::vector<engine::ObjectRef> Positions2;  // fixed spawn points
  std::vector<engine::ObjectRef> Objectives;  // entry L - 1 for main-mode level L
  std::vector<engine::ObjectRef> Vehicles;
  std::vector<engine::ObjectRef> countreyroosters;  // the 15 opponent markers, in slot order
  std::vector<engine::ObjectRef> constructionechievement;  // 8 build markers
  std::vector<engine::ObjectRef> constructionprocess;      // 15 farm pieces
  engine::ObjectRef PauseScreen;
  engine::ObjectRef Objective;
  engine::ObjectRef qquestiondialogue;
  engine::ObjectRef settingsdialogue;
  engine::ObjectRef spinthewheel;
  engine::ObjectRef icons;
  engine::ObjectRef BuildFarmDialogue;
  engine::ObjectRef buildfarmbaar;
  engine::ObjectRef Gameplaybuttons;
  engine::ObjectRef character;
  engine::ObjectRef CutSceneShowStart;
  engine::ObjectRef SkipButtonCutScene;
  engine::Ref<engine::Label> TimeText;
  engine::Ref<engine::Camera> maincamera;
  engine::Ref<engine::Label> ObjText;
  static inline float targetTime = 0.0f;  // the countdown, seconds; lives across scenes
  static inline float a = 0.0f;
  engine::Ref<AudioScript> mAudioScript;
  engine::ObjectRef player;
  int32_t levelcount = 0;
  engine::Ref<engine::Image> BlackBg;
  engine::Ref<engine::Label> collision;
  float TotalTime = 0.0f;
  engine::Ref<engine::Button> watchadd;
  engine::Ref<engine::Label> Earning;
  engine::Ref<engine::Label> kills;
  engine::Ref<engine::MeshRenderer> rend;
  engine::Ref<Counter> _counter;
  engine::Ref<engine::Image> BuildFarmFilling;
  bool isdoublecoins = false;
  static inline int32_t count = 0;

  static std::string ToDualDigit(int32_t value);
  static std::string ToHourseMinutesSeconds(float seconds);
  static std::string ToMinutesSeconds(float seconds);
  // The build levels open the build dialog instead of the objective panel.
  static bool isBuildLevel(int32_t level);

  // HUD handlers.
  void PauseButton();
  void resume();
  void Settings();
  void SettingsOkButton();
  void QualityLow();
  void QualityMedium();
  void QualityHigh();
  void QuestionMark();
  void QuestionOkButton();
  void OkButton();
  void HomeButton();
  void Restart();
  void nextlevel();
  void Respawn();
  void CarEnter();
  void CarExit();
  void SpendCoins();
  void Coin();
  void SkipCutScene();
  void WatchAdSkipCutscene();
  void WatchAd();
  void WatchAds();
  void AdCoins();
  void watchAdToCrouchUnlock();
  void CrouchUnlocked();
  // Farm construction.
  void BildfarmButton();
  void Invokeobjective();

  void soundsonoff() {}
  void ObjectivefailFun() {}
  void changeSky() {}

  int32_t holdingReward() const { return holdingreward; }
  int32_t adCount() const { return adcount; }

 protected:
  void wake() override;
  void start() override;
  void frameStep() override;

 private:
  void InitializeLevel();
  void InitializeLevel1();
  void applyFarmState();
  void unlockCrouch();
  void carLevel(int k);
  void click();
  void crow(bool on);
  void buildStep(const char* step);
  // Switches an object on or off; a missing one writes an error line.
  void setActive(const engine::ObjectRef& ref, bool on, const char* field);
  void spawnAt(const engine::ObjectRef& point, bool position, bool rotation);

  float levelScore = 0.0f;
  bool IsComplete = false;
  int32_t holdingreward = 0;
  int32_t adcount = 0;
};

}  // namespace game

#pragma once
// The result scene "GameOver": reads the outcome the previous scene left in
// the result keys, plays the win cut-scene or scales in the fail panel,
// processes a win once per visit (reward, level counters, saved progress of
// the current mode), and leads on to the next world scene or home.

#include <string>
#include <vector>

#include "core/audio_script.h"
#include "core/counter.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

class GameOverScript : public engine::Component {
 public:
  static void describe(engine::KindBuilder<GameOverScript>& k);

  engine::Ref<Counter> _counter;
  engine::ObjectRef LevelFail;
  engine::ObjectRef achievement;
  engine::ObjectRef cutSceneWin;
  engine::ObjectRef LevelSuccess;
  engine::ObjectRef starone;
  engine::ObjectRef startwo;
  engine::ObjectRef starthree;
  engine::ObjectRef loading;
  engine::Ref<AudioScript> mAudioScript;
  engine::Ref<engine::Label> Earning;
  engine::Ref<engine::Label> Achievement;
  std::vector<std::string> achievementstring;  // indexes 0 to 11
  engine::Ref<engine::Button> watchad;
  // The component of the latest result scene; reads as null once it is gone.
  static inline engine::Ref<GameOverScript> instance;

  void levelCompleted();
  void cutSceneComplete();
  void Next();
  void Restart();
  void HomeButton();
  void WatchAd();
  void TotalEarn2X();
  void OneStar();
  void TwoStar();
  void threeStar();

  bool winProcessed() const { return winProcessed_; }

 protected:
  void start() override;
  void frameStep() override;

 private:
  void processWin();
  void showAchievement();
  void saveProgress();
  void popIn(const engine::ObjectRef& panel, const char* field);
  void setActive(const engine::ObjectRef& ref, bool on, const char* field);
  void click();
  void loadWorldScene();
  // Writes the missing-field line once per field and visit, so frame steps
  // do not flood the log.
  void reportMissing(const char* field);
  engine::Routine starAfter(double seconds, engine::ObjectRef star, const char* field);

  bool winProcessed_ = false;
  std::vector<std::string> reported_;
};

}  // namespace game

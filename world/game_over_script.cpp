/*
 * Turns the stored outcome into a result screen. start() reads the result keys and either begins
 * the win cut-scene or scales in the fail panel. A win is then processed by whichever comes first,
 * the scheduled levelCompleted or a skip through cutSceneComplete; winProcessed_ keeps the second
 * from paying again. processWin shows the achievement, pays the reward, raises the level counters
 * and saves progress, in that order, because the first two need the level just won. The buttons
 * then load a world scene chosen by the same mode flags that saveProgress uses.
 */
#include "world/game_over_script.h"

#include <algorithm>

#include "core/coins.h"
#include "core/keys.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/tween.h"
#include "world/analytics_events.h"
#include "world/level_table.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

Engine& eng() { return Engine::current(); }

constexpr float kPopInSeconds = 0.5f;
constexpr double kCutSceneSeconds = 15.0;

int32_t plusOne(int32_t v) { return saturatingAdd(v, 1); }

}  // namespace

void GameOverScript::describe(engine::KindBuilder<GameOverScript>& k) {
  k.field("_counter", &GameOverScript::_counter)
      .field("LevelFail", &GameOverScript::LevelFail)
      .field("achievement", &GameOverScript::achievement)
      .field("cutSceneWin", &GameOverScript::cutSceneWin)
      .field("LevelSuccess", &GameOverScript::LevelSuccess)
      .field("starone", &GameOverScript::starone)
      .field("startwo", &GameOverScript::startwo)
      .field("starthree", &GameOverScript::starthree)
      .field("loading", &GameOverScript::loading)
      .field("Earning", &GameOverScript::Earning)
      .field("Achievement", &GameOverScript::Achievement)
      .field("achievementstring", &GameOverScript::achievementstring)
      .field("watchad", &GameOverScript::watchad);
  // The text "levelCompleted" is also what start() schedules and cutSceneComplete() cancels, so
  // the three must change together.
  k.method("levelCompleted", &GameOverScript::levelCompleted)
      .method("cutSceneComplete", &GameOverScript::cutSceneComplete)
      .method("Next", &GameOverScript::Next)
      .method("Restart", &GameOverScript::Restart)
      .method("HomeButton", &GameOverScript::HomeButton)
      .method("WatchAd", &GameOverScript::WatchAd)
      .method("TotalEarn2X", &GameOverScript::TotalEarn2X)
      .method("OneStar", &GameOverScript::OneStar)
      .method("TwoStar", &GameOverScript::TwoStar)
      .method("threeStar", &GameOverScript::threeStar);
}

void GameOverScript::reportMissing(const char* field) {
  // Compared by text and case, so 'achievement' (the panel) and 'Achievement' (its label) are each
  // reported once.
  if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
  reported_.emplace_back(field);
  eng().log().error(std::string("GameOverScript: '") + field + "' is missing; step skipped.");
}

void GameOverScript::setActive(const engine::ObjectRef& ref, bool on, const char* field) {
  if (GameObject* o = ref.get()) o->setActive(on);
  else reportMissing(field);
}

// Only the scale is animated, towards 1 over half a second; unlike setActive, this does not switch
// the panel on.
void GameOverScript::popIn(const engine::ObjectRef& panel, const char* field) {
  if (GameObject* o = panel.get()) engine::ui::scaleTo(*o, engine::Vec3{1.0f}, kPopInSeconds);
  else reportMissing(field);
}

void GameOverScript::click() {
  if (AudioScript* a = mAudioScript.get()) a->playButtonClickSound();
  else reportMissing("mAudioScript");
}

// ---- result start ----

void GameOverScript::start() {
  auto& prefs = eng().prefs();
  eng().log().info("gameover");
  instance = this;
  // A crash give-up leaves the clock stopped.
  eng().clock().setTimeScale(1.0f);

  GameObject* cam = eng().world().find("Main Camera");
  // Looked up here rather than registered as a scene field. It has to come before the outcome
  // tests, since click() and the rooster sound go through it.
  mAudioScript = cam ? cam->getComponent<AudioScript>() : nullptr;
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
  else reportMissing("mAudioScript");

  // Four independent tests: a stored win and a stored loss can both show.
  if (prefs.getInt(kLevelSuccessKey) == 1) {
    logEvent("level_up");
    // This total does not yet hold the reward for this win, which processWin adds later.
    logEvent("EarnCurrency", "earn_virtual_currenty", coinTotal());
    setActive(cutSceneWin, true, "cutSceneWin");
    // Nothing is paid or saved yet: the win waits for this timer or for a skip, whichever comes
    // first.
    schedule("levelCompleted", kCutSceneSeconds);
    if (AudioScript* a = mAudioScript.get()) play(a->RoosterCrowClcikSource);
  }
  if (prefs.getInt(kGameplay2Key) == 2) {
    eng().log().info("gameplay2failed");
    click();
    popIn(LevelFail, "LevelFail");
    // Moves the key off 2, so this loss is not shown again on the next visit unless the key is set
    // to 2 once more.
    prefs.setInt(kGameplay2Key, 1);
  }
  if (prefs.getInt(kTimesUpKey) == 2) {
    click();
    popIn(LevelFail, "LevelFail");
    logEvent("SpendCurrency", "spend_virtual_currency", prefs.getInt(kBetKey));
  }
  // Shows the same panel as value 2, but logs no spent bet.
  if (prefs.getInt(kTimesUpKey) == 3) {
    click();
    popIn(LevelFail, "LevelFail");
  }
}

// ---- win processing ----

void GameOverScript::levelCompleted() {
  if (winProcessed_) return;
  processWin();
}

void GameOverScript::cutSceneComplete() {
  if (winProcessed_) return;
  // The timer is still pending on a skip; dropping it leaves processWin as the one thing that ends
  // the cut-scene.
  cancelScheduled("levelCompleted");
  processWin();
}

void GameOverScript::processWin() {
  // Set before any other step, so a later call from the timer or the skip finds the win already
  // taken.
  winProcessed_ = true;
  setActive(cutSceneWin, false, "cutSceneWin");
  showAchievement();

  // Read before the counter is raised below: a win on level 4 pays the reward of level 4, not of
  // level 5.
  const int32_t level = StaticVariables::LevelCounter;
  const int32_t reward = winReward(level, eng().prefs().getInt(kBetKey));
  // Through the counter: a count cut short by leaving the scene still stores its coins.
  if (Counter* c = _counter.get()) c->Count(reward);
  else reportMissing("_counter");

  // The counters stop at 18 and 11: a LevelCounter of 17 becomes 18, and 18 stays as it is.
  if (StaticVariables::LevelCounter <= 17) ++StaticVariables::LevelCounter;
  if (StaticVariables::levelCounter1 <= 10) ++StaticVariables::levelCounter1;
  saveProgress();
}

void GameOverScript::showAchievement() {
  const MainLevel* row = mainLevel(StaticVariables::LevelCounter);
  // A level without a table row is treated like one whose row has a negative index: no achievement
  // panel is shown.
  int index = row ? row->achievement : -1;
  if (index < 0) return;
  setActive(achievement, true, "achievement");
  engine::Label* label = Achievement.get();
  if (!label) return reportMissing("Achievement");
  if (static_cast<size_t>(index) < achievementstring.size()) {
    label->text = achievementstring[static_cast<size_t>(index)];
  } else {
    // The panel is already on at this point, so a list that is too short leaves it with an empty
    // label instead of stale text.
    reportMissing("achievementstring");
    label->text.clear();
  }
}

void GameOverScript::saveProgress() {
  auto& prefs = eng().prefs();
  auto& log = eng().log();
  auto progressLines = [&](const char* key) {
    log.info("staticvariables in GameOver is " + std::to_string(StaticVariables::LevelCounter));
    log.info("Unlockedlevels in GameOver is " + std::to_string(prefs.getInt(key)));
  };
  // islevellocked is tested first and wins if both flags are set. loadWorldScene tests in the same
  // order, so the progress saved and the scene loaded belong to the same mode.
  if (StaticVariables::islevellocked) {
    log.info("gameplay1");
    popIn(LevelSuccess, "LevelSuccess");
    prefs.setInt(kUnlockedLevels1Key, plusOne(prefs.getInt(kUnlockedLevels1Key)));
    progressLines(kUnlockedLevels1Key);
  } else if (StaticVariables::isgameplay2) {
    log.info("gameplay2");
    popIn(LevelSuccess, "LevelSuccess");
    // The car-mode level select has 11 buttons; wins stop unlocking there.
    if (prefs.getInt(kLevelsUnlockedKey) <= 10) {
      // The test above lets 10 through and stores 11, after which neither key moves. The other two
      // modes have no such limit here.
      prefs.setInt(kLevelsUnlockedKey, plusOne(prefs.getInt(kLevelsUnlockedKey)));
      prefs.setInt(kUnlockedLevels2Key, plusOne(prefs.getInt(kUnlockedLevels2Key)));
    }
  } else {
    log.info("gameplay");
    popIn(LevelSuccess, "LevelSuccess");
    prefs.setInt(kUnlockedLevelsKey, plusOne(prefs.getInt(kUnlockedLevelsKey)));
    progressLines(kUnlockedLevelsKey);
  }
}

// ---- each frame ----

void GameOverScript::frameStep() {
  // Rewritten each frame, so coins that are counted in or doubled show up without any call to
  // refresh the label.
  if (engine::Label* l = Earning.get()) l->text = " " + std::to_string(coinTotal());
  else reportMissing("Earning");
  // Repeated each frame, so the button goes off again even if something else switches it on.
  if (engine::Button* b = watchad.get()) b->object().setActive(false);
  else reportMissing("watchad");
}

// ---- buttons ----

void GameOverScript::loadWorldScene() {
  setActive(loading, true, "loading");
  const char* scene = StaticVariables::islevellocked ? "Gameplay 1"
                      : StaticVariables::isgameplay2 ? "Gameplay2"
                                                     : "Gameplay";
  eng().scenes().load(scene);
}

void GameOverScript::Next() {
  click();
  loadWorldScene();
}

// After a win the raised level counter makes this the next level; after a
// loss it is the same level again.
void GameOverScript::Restart() {
  click();
  loadWorldScene();
}

void GameOverScript::HomeButton() {
  setActive(loading, true, "loading");
  eng().scenes().load("StartScene");
}

void GameOverScript::WatchAd() { eng().log().info("Rewarded"); }

void GameOverScript::TotalEarn2X() {
  // The whole stored total is added to itself, not just the last reward: 1200 becomes 2400.
  int32_t total = coinTotal();
  setCoinTotal(saturatingAdd(total, total));
}

// ---- stars ----

engine::Routine GameOverScript::starAfter(double seconds, engine::ObjectRef star, const char* field) {
  // The star reference is a by-value parameter, so the routine keeps its own copy across the wait.
  // The field pointer is not copied as text and must outlive the wait, as the string literals
  // passed below do.
  co_await engine::waitSeconds(seconds);
  setActive(star, true, field);
}

void GameOverScript::OneStar() { startRoutine(starAfter(1.0, starone, "starone")); }
void GameOverScript::TwoStar() { startRoutine(starAfter(2.0, startwo, "startwo")); }
void GameOverScript::threeStar() { startRoutine(starAfter(3.0, starthree, "starthree")); }

}  // namespace game

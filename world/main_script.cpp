/*
 * Runs a level from scene wake to time-out. wake() tidies the stored country keys, then start()
 * finds the player, picks main or car mode, takes text and countdown from the level table, and
 * opens the build dialog or the objective panel. From then on frameStep() lowers targetTime and
 * loads "GameOver" when it reaches 0. The button handlers, bound by name in describe(), work on
 * the same state: they switch panels, move the player, and change stored values that frameStep()
 * or a later start() reads.
 */
#include "world/main_script.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/ads_manager.h"
#include "core/coins.h"
#include "core/keys.h"
#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/tween.h"
#include "world/analytics_events.h"
#include "world/level_table.h"
#include "world/player.h"
#include "world/player_car.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

Engine& eng() { return Engine::current(); }

}  // namespace

// The strings are the names that scene data binds to, so renaming a member must leave its string
// as it is.
void MainScript::describe(engine::KindBuilder<MainScript>& k) {
  k.field("Positions", &MainScript::Positions)
      .field("Positions2", &MainScript::Positions2)
      .field("Objectives", &MainScript::Objectives)
      .field("Vehicles", &MainScript::Vehicles)
      .field("countreyroosters", &MainScript::countreyroosters)
      .field("constructionechievement", &MainScript::constructionechievement)
      .field("constructionprocess", &MainScript::constructionprocess)
      .field("PauseScreen", &MainScript::PauseScreen)
      .field("Objective", &MainScript::Objective)
      .field("qquestiondialogue", &MainScript::qquestiondialogue)
      .field("settingsdialogue", &MainScript::settingsdialogue)
      .field("spinthewheel", &MainScript::spinthewheel)
      .field("icons", &MainScript::icons)
      .field("BuildFarmDialogue", &MainScript::BuildFarmDialogue)
      .field("buildfarmbaar", &MainScript::buildfarmbaar)
      .field("Gameplaybuttons", &MainScript::Gameplaybuttons)
      .field("character", &MainScript::character)
      .field("CutSceneShowStart", &MainScript::CutSceneShowStart)
      .field("SkipButtonCutScene", &MainScript::SkipButtonCutScene)
      .field("TimeText", &MainScript::TimeText)
      .field("maincamera", &MainScript::maincamera)
      .field("ObjText", &MainScript::ObjText)
      .field("levelcount", &MainScript::levelcount)
      .field("BlackBg", &MainScript::BlackBg)
      .field("collision", &MainScript::collision)
      .field("TotalTime", &MainScript::TotalTime)
      .field("watchadd", &MainScript::watchadd)
      .field("Earning", &MainScript::Earning)
      .field("kills", &MainScript::kills)
      .field("rend", &MainScript::rend)
      .field("_counter", &MainScript::_counter)
      .field("BuildFarmFilling", &MainScript::BuildFarmFilling)
      .field("isdoublecoins", &MainScript::isdoublecoins);
  k.method("PauseButton", &MainScript::PauseButton)
      .method("resume", &MainScript::resume)
      .method("Settings", &MainScript::Settings)
      .method("SettingsOkButton", &MainScript::SettingsOkButton)
      .method("QualityLow", &MainScript::QualityLow)
      .method("QualityMedium", &MainScript::QualityMedium)
      .method("QualityHigh", &MainScript::QualityHigh)
      .method("QuestionMark", &MainScript::QuestionMark)
      .method("QuestionOkButton", &MainScript::QuestionOkButton)
      .method("OkButton", &MainScript::OkButton)
      .method("HomeButton", &MainScript::HomeButton)
      .method("Restart", &MainScript::Restart)
      .method("nextlevel", &MainScript::nextlevel)
      .method("Respawn", &MainScript::Respawn)
      .method("CarEnter", &MainScript::CarEnter)
      .method("CarExit", &MainScript::CarExit)
      .method("SpendCoins", &MainScript::SpendCoins)
      .method("Coin", &MainScript::Coin)
      .method("SkipCutScene", &MainScript::SkipCutScene)
      .method("WatchAdSkipCutscene", &MainScript::WatchAdSkipCutscene)
      .method("WatchAd", &MainScript::WatchAd)
      .method("WatchAds", &MainScript::WatchAds)
      .method("AdCoins", &MainScript::AdCoins)
      .method("watchAdToCrouchUnlock", &MainScript::watchAdToCrouchUnlock)
      .method("CrouchUnlocked", &MainScript::CrouchUnlocked)
      .method("BildfarmButton", &MainScript::BildfarmButton)
      .method("Invokeobjective", &MainScript::Invokeobjective)
      .method("soundsonoff", &MainScript::soundsonoff)
      .method("ObjectivefailFun", &MainScript::ObjectivefailFun)
      .method("changeSky", &MainScript::changeSky);
  // The numbered families, under the names the scenes bind: the car levels'
  // buttons and the farm's build steps.
  for (int n = 1; n <= 10; ++n) k.method("level" + std::to_string(n), [n](MainScript& m) { m.carLevel(n); });
  // These names must equal the step strings of the level table, including the change from small to
  // capital letter at number 2.
  std::vector<std::string> steps{"constructions", "constructions1"};
  for (int n = 2; n <= 13; ++n) steps.push_back("Constructions" + std::to_string(n));
  // The lambda captures a copy of the step name, because the vector dies when describe() returns.
  for (const std::string& step : steps) k.method(step, [step](MainScript& m) { m.buildStep(step.c_str()); });
}

// ---- time texts ----

std::string MainScript::ToDualDigit(int32_t value) {
  // Pads to at least two digits: 7 becomes "07", while 125 stays "125".
  return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

namespace {
void minutesAndSeconds(float seconds, int32_t& m, int32_t& r) {
  // A countdown that has run out reads 00:00, never a negative part.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  m = static_cast<int32_t>(std::trunc(seconds)) / 60;
  r = static_cast<int32_t>(std::trunc(std::fmod(seconds, 60.0f)));
}
}  // namespace

// Minutes don't roll over into hours: 250 reads "04:10" and 3600 reads "60:00".
std::string MainScript::ToHourseMinutesSeconds(float seconds) {
  int32_t m, r;
  minutesAndSeconds(seconds, m, r);
  return ToDualDigit(m) + ":" + ToDualDigit(r);
}

// Whole minutes drop the seconds part: 120 reads "02Minutes" and 125 reads "02Min, 05Sec".
std::string MainScript::ToMinutesSeconds(float seconds) {
  int32_t m, r;
  minutesAndSeconds(seconds, m, r);
  if (ToDualDigit(r) == "00") return ToDualDigit(m) + "Minutes";
  return ToDualDigit(m) + "Min, " + ToDualDigit(r) + "Sec";
}

// A level outside the table has no row and counts as no build level.
bool MainScript::isBuildLevel(int32_t level) {
  const MainLevel* row = mainLevel(level);
  return row && row->buildLevel();
}

// ---- helpers ----

void MainScript::click() {
  if (AudioScript* a = mAudioScript.get()) a->playButtonClickSound();
}

void MainScript::setActive(const engine::ObjectRef& ref, bool on, const char* field) {
  setActiveOr(ref, on, "MainScript", field);
}

// Position and rotation are chosen separately so that a random spawn can take its place from one
// point and its facing from another. It relies on player, which start() looks up.
void MainScript::spawnAt(const engine::ObjectRef& point, bool position, bool rotation) {
  GameObject* p = player.get();
  GameObject* at = point.get();
  if (!p || !at) {
    eng().log().error("MainScript: no player or spawn point to place it at; step skipped.");
    return;
  }
  if (position) p->transform().setPosition(at->transform().position());
  if (rotation) p->transform().setRotation(at->transform().rotation());
}

namespace {
// Disables one component of a kind on a named active object.
template <typename T>
void disableOn(const char* objectName) {
  GameObject* o = eng().world().find(objectName);
  T* c = o ? o->getComponent<T>() : nullptr;
  if (!c) {
    eng().log().error(std::string("MainScript: no '") + objectName + "' with that control; step skipped.");
    return;
  }
  // Only the component is disabled; the object itself stays active, so it can still be found by
  // name for the next control.
  c->setEnabled(false);
}
}  // namespace

// The four controls are handled one by one, so a missing one is logged and the rest are still
// disabled. "crouch" is visited twice because its image and its button are separate components.
void MainScript::unlockCrouch() {
  disableOn<engine::Button>("Crouching");
  disableOn<engine::Image>("crouch");
  disableOn<engine::Button>("crouch");
  disableOn<engine::Image>("adscrouch");
}

// ---- wake and level start ----

void MainScript::wake() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  logEvent("Gameplay", "Gameplay", 6);
  auto& prefs = eng().prefs();
  eng().log().info("Mainscript is" + std::to_string(prefs.getInt(kUnlockedLevelsKey)));
  for (auto key : kOpponentRoosterKeys) {
    std::string k(key);
    // Only a key whose stored string equals its own name is changed to "null"; other values are
    // left alone.
    if (prefs.getString(k) == k) prefs.setString(k, "null");
  }
}

void MainScript::start() {
  auto& prefs = eng().prefs();
  unlockCrouch();
  // Clears the result of the previous level. frameStep() later sets the time-up key to 2, so the
  // zeros have to be written before the countdown runs.
  for (const char* key : {"ThreeStars", "TwoStars", "OneStars", kTimesUpKey, kLevelSuccessKey}) prefs.setInt(key, 0);
  holdingreward = prefs.getInt(kCoinKey);
  if (engine::Label* l = Earning.get()) l->text = " " + std::to_string(holdingreward);
  prefs.setInt(kCoinKey, holdingreward);
  if (engine::Image* cover = BlackBg.get()) engine::ui::fadeAlpha(*cover, 0.0f, 2.0f, 0.5f);
  // Must come before the level is initialised, since spawnAt() places this object and skips its
  // work without it.
  player = eng().world().findWithTag("Player");
  eng().clock().setTimeScale(1.0f);
  // Runs before the mode flags and level counters are read, so the choices below see the values it
  // leaves behind.
  StaticVariables::reset();
  // islevellocked wins over isgameplay2: car mode starts only when the first is false and the
  // second true. In the other cases the main-mode level is prepared.
  if (StaticVariables::islevellocked) InitializeLevel();
  else if (StaticVariables::isgameplay2) InitializeLevel1();
  else InitializeLevel();

  // A build level shows its dialog with the gameplay buttons hidden. Other levels open the
  // objective panel, and frameStep() hides the buttons for as long as it is open.
  if (isBuildLevel(StaticVariables::LevelCounter)) {
    setActive(BuildFarmDialogue, true, "BuildFarmDialogue");
    setActive(Gameplaybuttons, false, "Gameplaybuttons");
  } else {
    setActive(Objective, true, "Objective");
  }
  GameObject* cam = eng().world().find("Main Camera");
  // click() uses this reference, so without an AudioScript on the camera the buttons still work
  // but make no sound.
  mAudioScript = cam ? cam->getComponent<AudioScript>() : nullptr;
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
  // Levels 1 and 2 leave the country markers and the farm as the scene has them.
  if (StaticVariables::LevelCounter < 3) return;

  // Switches on every marker first, so that the loop below only has to remove some of them.
  for (auto& marker : countreyroosters)
    if (GameObject* o = marker.get()) o->setActive(true);
  // Key and marker share the slot index, so both lists must keep the same order. A marker is
  // switched off when its key holds the integer 1.
  for (size_t slot = 0; slot < kOpponentRoosterKeys.size(); ++slot) {
    // A key that holds a string reads as 0 here: chosen or cleared countries stay.
    if (prefs.getInt(std::string(kOpponentRoosterKeys[slot])) != 1) continue;
    // The marker list is filled by the scene and may be shorter than the key list.
    if (slot < countreyroosters.size())
      if (GameObject* o = countreyroosters[slot].get()) o->setActive(false);
  }
  applyFarmState();
}

// Rebuilds the farm from the level number alone, without stored progress. At level 7 it shows
// pieces 8, 12, 13 and 14 from level 4, piece 0 from level 5 and piece 1 from level 6. Piece 9
// belongs to level 7 itself and is not switched on here.
void MainScript::applyFarmState() {
  const int32_t L = StaticVariables::LevelCounter;
  const MainLevel* row = mainLevel(L);
  // Level 4 is the first to build anything, so before level 5 there is no earlier piece to show.
  if (!row || L < 5) return;
  for (int piece = 0; piece < kFarmPieces; ++piece)
    if (pieceBuildLevel(piece) < L && piece < static_cast<int>(constructionprocess.size()))
      if (GameObject* o = constructionprocess[piece].get()) o->setActive(true);
  // Switches on the markers of the current level's own builds. An entry of -1 has no marker, as at
  // levels 7, 9 and 11.
  for (const FarmBuild& b : row->builds)
    if (b.marker >= 0 && b.marker < static_cast<int>(constructionechievement.size()))
      if (GameObject* o = constructionechievement[b.marker].get()) o->setActive(true);
}

// Prepares a main-mode level from its table row: objective object, player placement, text and
// countdown.
void MainScript::InitializeLevel() {
  const int32_t L = StaticVariables::LevelCounter;
  // Level L owns entry L - 1. The others are switched off in the same pass, so at most one
  // objective object stays active.
  for (size_t i = 0; i < Objectives.size(); ++i)
    if (GameObject* o = Objectives[i].get()) o->setActive(static_cast<int32_t>(i) == L - 1);
  const MainLevel* row = mainLevel(L);
  if (!row) return;  // no spawn, text or countdown from the table
  // Place and facing come from two independent draws, so the player may stand at entry 0 and face
  // as entry 2 does. Spawn::NotMoved matches neither branch and leaves the player where the scene
  // put it.
  if (row->spawn == Spawn::Random) {
    auto& rng = eng().random();
    int r1 = rng.range(0, 3);
    if (r1 < static_cast<int>(Positions.size())) spawnAt(Positions[r1], true, false);
    int r2 = rng.range(0, 3);
    if (r2 < static_cast<int>(Positions.size())) spawnAt(Positions[r2], false, true);
  } else if (row->spawn == Spawn::Entry) {
    // A fixed spawn takes place and facing from the same entry, for example entry 8 for level 4.
    if (row->spawnEntry < static_cast<int>(Positions2.size())) spawnAt(Positions2[row->spawnEntry], true, true);
    else eng().log().error("MainScript: Positions2 has no entry " + std::to_string(row->spawnEntry) + "; spawn skipped.");
  }
  engine::Label* text = ObjText.get();
  if (L == 2) setActive(icons, true, "icons");
  if (text) text->text = row->objective;
  if (L == 1) setActive(character, true, "character");
  // targetTime is static and may still hold the 0 of a level that ran out. It has to be set before
  // the first frame step, which would otherwise end this level at once.
  targetTime = row->countdown;
}

// Sets only the text and the countdown. The objective object and the player's place come from
// carLevel(), which the numbered level buttons call.
void MainScript::InitializeLevel1() {
  // The game:: prefix is needed because the member function carLevel hides the table lookup of the
  // same name.
  const CarLevel* row = game::carLevel(StaticVariables::levelCounter1);
  if (!row) {
    // A counter beyond the car levels would leave a level whose start
    // triggers do nothing: play the first one instead.
    eng().log().error("MainScript: car level " + std::to_string(StaticVariables::levelCounter1) +
                      " is not in the table; car level 1 starts.");
    // The counter is corrected together with the row, so that later readers of levelCounter1 see
    // the level that is really played.
    StaticVariables::levelCounter1 = 1;
    row = game::carLevel(1);
  }
  if (engine::Label* text = ObjText.get()) text->text = row->objective;
  targetTime = row->countdown;
}

// ---- frame step ----

void MainScript::frameStep() {
  Engine& e = eng();
  // Read anew at each step, so coins spent or earned by the handlers show up without those
  // handlers touching the label.
  if (engine::Label* l = Earning.get()) l->text = " " + std::to_string(e.prefs().getInt(kCoinKey));
  // Repeated at each step, so the button is hidden again if something else switches it on.
  if (engine::Button* w = watchadd.get()) w->object().setActive(false);
  GameObject* objective = Objective.get();
  // Holds the gameplay buttons off while the objective panel is open. Closing the panel doesn't
  // bring them back by itself; OkButton() does that on levels other than 1.
  if (objective && objective->activeInHierarchy())
    if (GameObject* b = Gameplaybuttons.get()) b->setActive(false);
  GameObject* pause = PauseScreen.get();
  // The open pause panel is what stops the countdown, so hiding or replacing that panel would let
  // the time run on. A scene without a PauseScreen keeps counting.
  if (!(pause && pause->activeInHierarchy())) targetTime -= e.clock().deltaTime();
  // targetTime may be slightly below 0 here, before the clamp further down; the conversion shows
  // that as 00:00.
  if (engine::Label* t = TimeText.get()) t->text = ToHourseMinutesSeconds(targetTime);
  if (targetTime <= 0.0f) {
    targetTime = 0.0f;
    // Stored before the scene change is requested, so that the value is in place when the next
    // scene reads it.
    e.prefs().setInt(kTimesUpKey, 2);
    e.scenes().load("GameOver");
  }
  GameObject* bar = buildfarmbaar.get();
  if (bar && bar->activeInHierarchy()) {
    if (engine::Image* fill = BuildFarmFilling.get()) {
      // Adds a hundredth per frame step, so an empty bar fills in about 100 frames and its speed
      // follows the frame rate. When full, the bar switches itself off, which also ends this
      // block.
      fill->setFillAmount(fill->fillAmount() + 0.01f);
      if (fill->fillAmount() >= 1.0f) bar->setActive(false);
    }
  }
}

// ---- HUD handlers ----

void MainScript::PauseButton() {
  eng().log().info("Pause1");
  click();
  setActive(Gameplaybuttons, false, "Gameplaybuttons");
  setActive(PauseScreen, true, "PauseScreen");
  // Counts pause presses since this component was created; adCount() reads it.
  ++adcount;
}

// Closing PauseScreen is what lets the countdown in frameStep() go on.
void MainScript::resume() {
  click();
  eng().clock().setTimeScale(1.0f);
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
  setActive(PauseScreen, false, "PauseScreen");
}

// The countdown goes on while this dialog is open, because frameStep() stops it for PauseScreen
// only.
void MainScript::Settings() {
  click();
  setActive(settingsdialogue, true, "settingsdialogue");
  setActive(Gameplaybuttons, false, "Gameplaybuttons");
}

void MainScript::SettingsOkButton() {
  click();
  setActive(settingsdialogue, false, "settingsdialogue");
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
}

// The three choices map to the engine's quality levels 2, 3 and 4.
void MainScript::QualityLow() { eng().services().setQualityLevel(2); }
void MainScript::QualityMedium() { eng().services().setQualityLevel(3); }
void MainScript::QualityHigh() { eng().services().setQualityLevel(4); }

// The help text replaces the objective in the shared ObjText label, and QuestionOkButton() does
// not put the objective back. A level outside the table keeps the text it has.
void MainScript::QuestionMark() {
  click();
  setActive(qquestiondialogue, true, "qquestiondialogue");
  if (const MainLevel* row = mainLevel(StaticVariables::LevelCounter))
    if (engine::Label* l = ObjText.get()) l->text = row->help;
}

void MainScript::QuestionOkButton() {
  click();
  setActive(qquestiondialogue, false, "qquestiondialogue");
  eng().clock().setTimeScale(1.0f);
}

// Closes the objective panel. On level 1 the opening cutscene follows, so the gameplay buttons
// stay off until WatchAdSkipCutscene() brings them back; other levels get them at once.
void MainScript::OkButton() {
  if (StaticVariables::LevelCounter == 1) {
    setActive(CutSceneShowStart, true, "CutSceneShowStart");
    click();
    setActive(Objective, false, "Objective");
    setActive(Gameplaybuttons, false, "Gameplaybuttons");
  } else {
    click();
    setActive(Objective, false, "Objective");
    setActive(Gameplaybuttons, true, "Gameplaybuttons");
  }
  eng().clock().setTimeScale(1.0f);
}

void MainScript::HomeButton() {
  click();
  eng().scenes().load("StartScene");
}

// Reloads the active scene by index, so it works in whichever scene the component sits.
void MainScript::Restart() {
  click();
  eng().scenes().load(eng().scenes().activeIndex());
}

void MainScript::nextlevel() {
  click();
  eng().scenes().load("LevelSelection");
}

// Handler behind "level1" to "level10": k = 1 uses entry 0 of both lists. It sets isgameplay2,
// which start() checks when it picks the mode, but leaves levelCounter1, the text and the
// countdown unchanged.
void MainScript::carLevel(int k) {
  StaticVariables::isgameplay2 = true;
  click();
  size_t i = static_cast<size_t>(k - 1);
  if (i < Objectives.size())
    if (GameObject* o = Objectives[i].get()) o->setActive(true);
  if (i < Positions2.size()) spawnAt(Positions2[i], true, true);
  else eng().log().error("MainScript: Positions2 has no entry " + std::to_string(i) + "; spawn skipped.");
}

// Places the player as a random spawn does, with separate draws for position and facing, whatever
// spawn the level's row names. The countdown is not reset.
void MainScript::Respawn() {
  click();
  auto& rng = eng().random();
  int r1 = rng.range(0, 3);
  if (r1 < static_cast<int>(Positions.size())) spawnAt(Positions[r1], true, false);
  int r2 = rng.range(0, 3);
  if (r2 < static_cast<int>(Positions.size())) spawnAt(Positions[r2], false, true);
}

void MainScript::CarEnter() {
  click();
  if (Player* p = Player::instance.get()) p->CarMode1();
  else eng().log().error("MainScript: no live Player in the scene; CarEnter skipped.");
}

void MainScript::CarExit() {
  click();
  if (PlayerCar* car = PlayerCar::instance.get()) car->carExit();
  else eng().log().error("MainScript: no live PlayerCar in the scene; CarExit skipped.");
}

// Below 100 coins nothing is taken, so this handler cannot push the total under 0: 250 becomes 150
// and 99 stays 99.
void MainScript::SpendCoins() {
  click();
  if (coinTotal() >= 100) setCoinTotal(coinTotal() - 100);
}

// Hands the counter the stored bet plus 50, so a bet of 200 passes 250. The stored bet is not
// changed here.
void MainScript::Coin() {
  if (Counter* c = _counter.get()) c->Count(saturatingAdd(eng().prefs().getInt(kBetKey), 50));
}

// The cutscene ends only through the reward callback. Without an ads manager the button does
// nothing.
void MainScript::SkipCutScene() {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // The ad may outlast the scene, so the callback holds a Ref and checks it before use instead of
  // relying on a raw pointer.
  ads->ShowRewarded(engine::Callback(this, [self = engine::Ref<MainScript>(this)] {
    if (MainScript* me = self.get()) me->WatchAdSkipCutscene();
  }));
}

// Reached from the reward callback and also bound by name. It gives back the gameplay buttons that
// OkButton() switched off on level 1.
void MainScript::WatchAdSkipCutscene() {
  setActive(CutSceneShowStart, false, "CutSceneShowStart");
  click();
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
}

void MainScript::WatchAd() {
  click();
  eng().log().info("rewardedshow");
}

void MainScript::WatchAds() { click(); }

// The Earning label needs no update here, since frameStep() reads the stored total.
void MainScript::AdCoins() { addCoins(200); }

// Only raises the flag; the controls are disabled in CrouchUnlocked(), which also lowers it again.
void MainScript::watchAdToCrouchUnlock() {
  click();
  StaticVariables::isCrouch = true;
}

// The stored key goes from 0 to 1 once, so a repeated call skips the unlocking and only clears
// isCrouch.
void MainScript::CrouchUnlocked() {
  auto& prefs = eng().prefs();
  if (prefs.getInt(kCrouchKey) == 0) {
    prefs.setInt(kCrouchKey, 1);
    unlockCrouch();
  }
  StaticVariables::isCrouch = false;
}

}  // namespace game

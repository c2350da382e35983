/*
 * Runs the menu screens: start() prepares whichever scene is active, and the button methods set
 * the mode flags and level counter in StaticVariables before loading a game scene. Those statics
 * outlive a scene change, so start() can pick the matching progress key when the player comes
 * back. Some buttons load at once, others in the background through load_, and the background ones
 * first ask loading() so that a second press does not start another load. Coins and progress live
 * in the store.
 */
#include "menus/main_menu.h"

#include "core/ads_manager.h"
#include "core/coins.h"
#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "engine/audio/audio_listener.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "menus/menu_steps.h"
#include "world/analytics_events.h"
#include "world/find_steps.h"

namespace game {

using engine::Engine;

namespace {
engine::Log& log() { return Engine::current().log(); }
// The ads manager may be absent, for example when a scene is opened on its own; then there is no
// banner to hide.
void hideBanner() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
}
}  // namespace

void MainMenu::describe(engine::KindBuilder<MainMenu>& k) {
  k.field("PlayNextScene", &MainMenu::PlayNextScene)
      .field("MusicOnButton", &MainMenu::MusicOnButton)
      .field("MusicOffButton", &MainMenu::MusicOffButton)
      .field("LoadingImg", &MainMenu::LoadingImg)
      .field("privacydiag", &MainMenu::privacydiag)
      .field("cam", &MainMenu::cam)
      .field("NewGameDialogue", &MainMenu::NewGameDialogue)
      .field("totalEarningTxt", &MainMenu::totalEarningTxt);
  k.method("PlayButton", &MainMenu::PlayButton)
      .method("PlayNoButton", &MainMenu::PlayNoButton)
      .method("PlayYesButton", &MainMenu::PlayYesButton)
      .method("LoadGame", &MainMenu::LoadGame)
      .method("GamePlay1", &MainMenu::GamePlay1)
      .method("GamePlay2", &MainMenu::GamePlay2)
      .method("CharacterSelectionScreen", &MainMenu::CharacterSelectionScreen)
      .method("Mainmenu1", &MainMenu::Mainmenu1)
      .method("shopcharacter", &MainMenu::shopcharacter)
      .method("MusicOn", &MainMenu::MusicOn)
      .method("MusicOff", &MainMenu::MusicOff)
      .method("Accept", &MainMenu::Accept)
      .method("Privacy_Policy_Pressed", &MainMenu::Privacy_Policy_Pressed)
      .method("facebook", &MainMenu::facebook)
      .method("SponsorApps", &MainMenu::SponsorApps)
      .method("RateUsButton", &MainMenu::RateUsButton)
      .method("AdsMoreGameLink", &MainMenu::AdsMoreGameLink)
      .method("WatchAd", &MainMenu::WatchAd)
      .method("WatchAd2x", &MainMenu::WatchAd2x)
      .method("modeUnlockAds1", &MainMenu::modeUnlockAds1)
      .method("modeUnlockAds2", &MainMenu::modeUnlockAds2)
      .method("AddCoins", &MainMenu::AddCoins)
      .method("DoubleReward", &MainMenu::DoubleReward)
      .method("modeUnlocked1", &MainMenu::modeUnlocked1)
      .method("unlockedmode2", &MainMenu::unlockedmode2);
}

void MainMenu::start() {
  instance = this;
  hideBanner();
  auto& e = Engine::current();
  // One component serves several scenes and tells them apart by name. A scene matching neither
  // name gets only the shared steps: banner, level counter and music.
  const std::string& scene = e.scenes().activeName();
  if (scene == "StartScene") {
    engine::GameObject* coins = findOrReport("MainMenu", "ad200Coins");
    setEnabledOn<engine::Image>(coins, false);
    setEnabledOn<engine::Button>(coins, false);
    // Accept() stores 1 here, so the privacy dialog opens at each start until it has been
    // accepted.
    int32_t shown = e.prefs().getInt("Firsttimeshow");
    if (shown != 0) {
      log().info("Privacy Accept " + std::to_string(shown));
      setActiveOr(privacydiag, false, "MainMenu", "privacydiag");
    } else {
      log().info("Privacy policy " + std::to_string(shown));
      setActiveOr(privacydiag, true, "MainMenu", "privacydiag");
    }
    logEvent("StartScene", "Screenstarted", 1);
  } else if (scene == "MainMenu") {
    logEvent("MainMenu", "Displayed", 2);
    openMode("GamePlay1", "WatchAdUnlock1");
    openMode("GamePlay2", "WatchAdUnlock2");
  }
  // Runs in every scene, so the counters are filled from the store even if no mode button is
  // pressed.
  setLevelCounterFromProgress();
  log().info(std::to_string(StaticVariables::levelCounter1));
  log().info("aaaaaaa" + std::to_string(e.prefs().getInt("UnlockedLevels")));
  engine::GameObject* camera = findOrReport("MainMenu", "Main Camera");
  mAudioScript = camera ? camera->getComponent<AudioScript>() : nullptr;
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
  log().info("notificationpush");
}

// Makes a mode's button pressable and hides the picture over it. start() does this for both modes,
// and the unlock methods repeat it for one; doing it twice changes nothing.
void MainMenu::openMode(const char* button, const char* picture) {
  if (engine::GameObject* b = findOrReport("MainMenu", button))
    if (auto* btn = b->getComponent<engine::Button>()) btn->interactable = true;
  setEnabledOn<engine::Image>(findOrReport("MainMenu", picture), false);
}

void MainMenu::frameStep() {
  // Read afresh each frame, so coins added elsewhere show up without this label being told.
  if (engine::Label* l = totalEarningTxt.get()) l->text = "  " + std::to_string(coinTotal());
}

// The order of the tests matters: islevellocked wins when both flags are set. GamePlay1() relies
// on this, as it leaves isgameplay2 alone, and GamePlay2() has to clear islevellocked for its own
// flag to count. The isgameplay2 branch fills levelCounter1; the other two fill LevelCounter.
void MainMenu::setLevelCounterFromProgress() {
  if (StaticVariables::islevellocked)
    StaticVariables::LevelCounter = levelCreatedAsOne("UnlockedLevels1");
  else if (StaticVariables::isgameplay2)
    StaticVariables::levelCounter1 = levelCreatedAsOne("UnlockedLevels2");
  else
    StaticVariables::LevelCounter = levelCreatedAsOne("UnlockedLevels");
}

bool MainMenu::loading() {
  // No load yet and a finished load both leave the way free for a new one.
  if (!load_ || load_->isDone()) return false;
  log().info("MainMenu: \"" + load_->sceneName() + "\" is already loading; press ignored.");
  return true;
}

void MainMenu::loadInBackground(const std::string& scene) {
  load_ = Engine::current().scenes().loadInBackground(scene);
}

void MainMenu::loadingOn() { setActiveOr(LoadingImg, true, "MainMenu", "LoadingImg"); }

void MainMenu::PlayButton() {
  click(mAudioScript);
  setActiveOr(NewGameDialogue, true, "MainMenu", "NewGameDialogue");
}

void MainMenu::PlayNoButton() {
  click(mAudioScript);
  setActiveOr(NewGameDialogue, false, "MainMenu", "NewGameDialogue");
}

// Starts over from nothing. The argument is ignored; the scene comes from the PlayNextScene field.
void MainMenu::PlayYesButton(const std::string&) {
  click(mAudioScript);
  log().info("playyes");
  if (loading()) return;
  // Nothing is deleted when the game could not go on from here.
  if (!loadableScene(PlayNextScene, "MainMenu", "PlayNextScene")) return;
  auto& e = Engine::current();
  // Clears the whole store, not just the level keys: the privacy acceptance and the daily reward's
  // claim time and streak go too.
  e.prefs().deleteAll();
  StaticVariables::reset();
  // Comes after both resets, since the wipe removed the key and the static reset would overwrite
  // the counter. The missing key is created again, so the new game begins at level 1.
  StaticVariables::LevelCounter = levelCreatedAsOne("UnlockedLevels");
  log().info("afterreset" + std::to_string(e.prefs().getInt("UnlockedLevels")));
  loadingOn();
  loadInBackground(PlayNextScene);
}

// Continues the main mode from saved progress. Both guards come before the click sound and any
// change of state, so an ignored press is silent and leaves the mode as it was.
void MainMenu::LoadGame(const std::string&) {
  if (loading()) return;
  if (!loadableScene(PlayNextScene, "MainMenu", "PlayNextScene")) return;
  // Both mode flags are lowered, because either one would make setLevelCounterFromProgress() read
  // another mode's key.
  StaticVariables::islevellocked = false;
  StaticVariables::isgameplay2 = false;
  bool created = false;
  // The flag reports whether the key was missing and has just been created; it serves only the log
  // line.
  int32_t saved = levelCreatedAsOne("UnlockedLevels", &created);
  if (created) log().info("start" + std::to_string(saved));
  // Progress stored past the last level plays the last level; the key stays.
  StaticVariables::LevelCounter = std::min(saved, kLastLevel);
  log().info("loadgame");
  click(mAudioScript);
  loadingOn();
  loadInBackground(PlayNextScene);
}

void MainMenu::GamePlay1() {
  click(mAudioScript);
  // Enough by itself to choose this mode, since this flag is tested before isgameplay2.
  StaticVariables::islevellocked = true;
  bool created = false;
  int32_t saved = levelCreatedAsOne("UnlockedLevels1", &created);
  if (created) log().info("start" + std::to_string(saved));
  StaticVariables::LevelCounter = saved;
  log().info("play" + std::to_string(Engine::current().prefs().getInt("UnlockedLevels1")));
  if (!loadableScene("Gameplay 1", "MainMenu", "GamePlay1")) return;
  loadingOn();
  // Loads directly and not through load_, so loading() knows nothing of this load.
  Engine::current().scenes().load("Gameplay 1");
}

void MainMenu::GamePlay2() {
  click(mAudioScript);
  StaticVariables::isgameplay2 = true;
  bool created = false;
  int32_t saved = levelCreatedAsOne("UnlockedLevels2", &created);
  if (created) log().info("start" + std::to_string(saved));
  // This mode keeps its level in levelCounter1; LevelCounter is left untouched.
  StaticVariables::levelCounter1 = saved;
  log().info("play" + std::to_string(Engine::current().prefs().getInt("UnlockedLevels2")));
  // Needed after a visit to the other mode: while this flag is up, progress would be read from
  // "UnlockedLevels1".
  StaticVariables::islevellocked = false;
  if (!loadableScene("Gameplay2", "MainMenu", "GamePlay2")) return;
  loadingOn();
  Engine::current().scenes().load("Gameplay2");
}

void MainMenu::CharacterSelectionScreen() {
  hideBanner();
  click(mAudioScript);
  loadingOn();
  Engine::current().scenes().load("CharacterSelection");
}

void MainMenu::Mainmenu1() {
  click(mAudioScript);
  loadingOn();
  Engine::current().scenes().load("MainMenu1");
}

// Unlike the play buttons, this one takes its scene from the argument, and it loads without
// turning on the loading picture.
void MainMenu::shopcharacter(const std::string& nextSceneName) {
  click(mAudioScript);
  if (loading()) return;
  if (!loadableScene(nextSceneName, "MainMenu", "shopcharacter")) return;
  loadInBackground(nextSceneName);
}

// Sound is switched at the listener on the 'cam' object, so the sources keep their own state and
// are simply not heard.
void MainMenu::switchSound(bool listenerOn) {
  engine::GameObject* c = cam.get();
  auto* listener = c ? c->getComponent<engine::AudioListener>() : nullptr;
  if (listener) listener->setEnabled(listenerOn);
  else log().error("MainMenu: 'cam' has no audio listener; sound left as it is.");
}

// Turns the sound off, whatever the name suggests: the listener is disabled and MusicOffButton
// takes the place of MusicOnButton. MusicOff() is the exact reverse.
void MainMenu::MusicOn() {
  click(mAudioScript);
  setActiveOr(MusicOffButton, true, "MainMenu", "MusicOffButton");
  setActiveOr(MusicOnButton, false, "MainMenu", "MusicOnButton");
  switchSound(false);
}

void MainMenu::MusicOff() {
  click(mAudioScript);
  switchSound(true);
  setActiveOr(MusicOffButton, false, "MainMenu", "MusicOffButton");
  setActiveOr(MusicOnButton, true, "MainMenu", "MusicOnButton");
}

void MainMenu::Accept() {
  click(mAudioScript);
  Engine::current().prefs().setInt("Firsttimeshow", 1);
  setActiveOr(privacydiag, false, "MainMenu", "privacydiag");
}

void MainMenu::Privacy_Policy_Pressed() {
  click(mAudioScript);
  engine::openLink(kPrivacyPolicyUrl);
}

void MainMenu::facebook() {
  click(mAudioScript);
  engine::openLink(kPrivacyPolicyUrl2);
}

void MainMenu::SponsorApps() {
  click(mAudioScript);
  engine::openLink(kMakerUrl);
}

void MainMenu::RateUsButton() {
  click(mAudioScript);
  engine::openLink(kThisGameUrl);
}

void MainMenu::AdsMoreGameLink() { engine::openLink(kOtherGameUrl); }

void MainMenu::WatchAd() {
  click(mAudioScript);
  log().info("Rewarded");
}

void MainMenu::WatchAd2x() { WatchAd(); }

// Only raises the flag; modeUnlocked1() is the step that opens the button and lowers it again. The
// second mode has the same pair.
void MainMenu::modeUnlockAds1() {
  click(mAudioScript);
  StaticVariables::ismode1unlocked = true;
}

void MainMenu::modeUnlockAds2() {
  click(mAudioScript);
  StaticVariables::ismode2unlocked = true;
}

void MainMenu::AddCoins() { addCoins(200); }

// Adds the current total to itself: 350 coins become 700, and 0 stays 0.
void MainMenu::DoubleReward() { addCoins(coinTotal()); }

void MainMenu::modeUnlocked1() {
  log().info("Ismode1unlock");
  openMode("GamePlay1", "WatchAdUnlock1");
  // Lowered once the button is open, so that one raised flag stands for one unlock.
  StaticVariables::ismode1unlocked = false;
}

void MainMenu::unlockedmode2() {
  log().info("Ismode2unlock");
  openMode("GamePlay2", "WatchAdUnlock2");
  StaticVariables::ismode2unlocked = false;
}

}  // namespace game

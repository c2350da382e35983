/*
 * Sets up the fight scene from stored preferences and serves its buttons. wake dresses the
 * player's rooster, shows the chosen opponents and moves the player to their stand; start begins
 * the music and opens the attack buttons; frameStep refreshes the two money labels. An opponent is
 * chosen while the string stored under its key equals the key itself, and settleChosenOpponents
 * ends that state, here and in the other fight components. Pause and settings stop the clock and
 * swap panels, and their closing buttons undo both.
 */
#include "fight/game_play_fighting.h"

#include <array>

#include "core/ads_manager.h"
#include "core/coins.h"
#include "core/keys.h"
#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/view/mesh_renderer.h"
#include "engine/view/skinned_mesh_renderer.h"
#include "fight/rooster_materials.h"
#include "world/analytics_events.h"

namespace game {

namespace {

engine::Engine& eng() { return engine::Engine::current(); }

using G = GamePlayFighting;
using Piece = engine::ObjectRef G::*;

// One owned item and the pieces it switches. Pointers to members let the table be a constant that
// works for any instance; null fills the unused places.
struct AccessoryRow {
  std::string_view key;     // worn when it reads exactly 1
  std::array<Piece, 2> off;  // the other head pieces, switched off first
  std::array<Piece, 2> on;
};

// In this order, so that of the head pieces the last owned one shows.
constexpr std::array<AccessoryRow, 9> kWorn{{
    {"Cap", {&G::helmetwithhairs, &G::helmet}, {&G::cap, nullptr}},
    {"Jewellery", {nullptr, nullptr}, {&G::jewellery, nullptr}},
    {"RedHaar", {nullptr, nullptr}, {&G::redhaar, nullptr}},
    {"CasualShoes", {nullptr, nullptr}, {&G::rightcasualshow, &G::leftcasualshoe}},
    {"Shirt", {nullptr, nullptr}, {&G::shirt, nullptr}},
    {"footRings", {nullptr, nullptr}, {&G::rightchanchan, &G::leftchanchan}},
    {"Mughalshoes", {nullptr, nullptr}, {&G::rightmughalshoe, &G::leftmughalshoe}},
    {"Helmet", {&G::cap, &G::helmetwithhairs}, {&G::helmet, nullptr}},
    {"Helmetwithhairs", {&G::cap, &G::helmet}, {&G::helmetwithhairs, nullptr}},
}};

constexpr int kQualityLow = 2, kQualityMedium = 3, kQualityHigh = 4;

}  // namespace

// Makes a clickable, takes the picture and the click from b and the picture from c. Each of the
// three is handled alone, so a missing object costs an error line and the others are still done.
// Components are disabled rather than whole objects, so a repeated call can still find them by
// name.
void unlockAttackTriple(std::string_view a, std::string_view b, std::string_view c) {
  engine::World& w = eng().world();
  auto missing = [](std::string_view name, const char* what) {
    eng().log().error("GamePlayFighting: no active object '" + std::string(name) + "' with " + what +
                      " for an attack button; step skipped.");
  };
  engine::GameObject* oa = w.find(a);
  if (auto* btn = oa ? oa->getComponent<engine::Button>() : nullptr) btn->interactable = true;
  else missing(a, "a button");
  engine::GameObject* ob = w.find(b);
  auto* imgB = ob ? ob->getComponent<engine::Image>() : nullptr;
  auto* btnB = ob ? ob->getComponent<engine::Button>() : nullptr;
  // Both components are required: if one is missing, the other is left untouched too.
  if (imgB && btnB) {
    imgB->setEnabled(false);
    btnB->setEnabled(false);
  } else {
    missing(b, "an image and a button");
  }
  engine::GameObject* oc = w.find(c);
  if (auto* img = oc ? oc->getComponent<engine::Image>() : nullptr) img->setEnabled(false);
  else missing(c, "an image");
}

// Ends the chosen state of each opponent whose entry holds its own key. A beaten one becomes the
// number 1, any other the text "null"; neither equals the key, so a second call finds nothing to
// change and cannot turn a win into a loss.
void settleChosenOpponents(bool beaten) {
  engine::PrefsStore& prefs = eng().prefs();
  for (std::string_view k : kOpponentRoosterKeys) {
    const std::string key(k);
    if (prefs.getString(key) != key) continue;  // beaten, cleared or never chosen: left alone
    if (beaten) prefs.setInt(key, 1);
    else prefs.setString(key, "null");
  }
}

void GamePlayFighting::describe(engine::KindBuilder<GamePlayFighting>& k) {
  k.field("countreyroosters", &G::countreyroosters)
      .field("Positions", &G::Positions)
      .field("CamPositions", &G::CamPositions)
      .field("cameraa", &G::cameraa)
      .field("Gameplaybuttons", &G::Gameplaybuttons)
      .field("PauseScreen", &G::PauseScreen)
      .field("settingsdialogue", &G::settingsdialogue)
      .field("cap", &G::cap)
      .field("rightchanchan", &G::rightchanchan)
      .field("leftchanchan", &G::leftchanchan)
      .field("helmet", &G::helmet)
      .field("helmetwithhairs", &G::helmetwithhairs)
      .field("shirt", &G::shirt)
      .field("rightmughalshoe", &G::rightmughalshoe)
      .field("rightcasualshow", &G::rightcasualshow)
      .field("leftmughalshoe", &G::leftmughalshoe)
      .field("leftcasualshoe", &G::leftcasualshoe)
      .field("redhaar", &G::redhaar)
      .field("jewellery", &G::jewellery)
      .field("earning", &G::earning)
      .field("betworth", &G::betworth)
      .field("Player", &G::Player);
  k.method("PauseButton", &G::PauseButton)
      .method("resume", &G::resume)
      .method("Settings", &G::Settings)
      .method("SettingsOkButton", &G::SettingsOkButton)
      .method("QualityLow", &G::QualityLow)
      .method("QualityMedium", &G::QualityMedium)
      .method("QualityHigh", &G::QualityHigh)
      .method("GameOver", &G::GameOver)
      .method("HomeButton", &G::HomeButton)
      .method("Camera1", &G::Camera1)
      .method("watchAdToFireUnlock", &G::watchAdToFireUnlock)
      .method("watchAdToAttack1Unlock", &G::watchAdToAttack1Unlock)
      .method("watchAdToAttack2Unlock", &G::watchAdToAttack2Unlock)
      .method("UnlockGun1", &G::UnlockGun1)
      .method("AttackOneUnlocked1", &G::AttackOneUnlocked1)
      .method("AttackOneUnlocked2", &G::AttackOneUnlocked2);
}

void GamePlayFighting::setActive(const engine::ObjectRef& ref, bool on, const char* field) {
  setActiveOr(ref, on, "GamePlayFighting", field);
}

// Silent until start has found the audio script, and silent for good if there is none.
void GamePlayFighting::click() {
  if (AudioScript* a = mAudioScript.get()) a->playButtonClickSound();
}

void GamePlayFighting::wake() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  logEvent("Gameplayfighting", "Fighting", 5);
  player = eng().world().findWithTag("Player");

  const int32_t n = StaticVariables::selectedRooster;
  // Outside 1 to 15 no material is set, and the model keeps the one it came with.
  if (n >= 1 && n <= 15) {
    const std::string name(roosterMaterial(n));
    // A name without a material file becomes empty, which draws plain white and spares the load
    // error that the missing file would cause.
    myMaterial = engine::hasMaterial(eng().world(), name) ? name : std::string();
    engine::GameObject* model = Player.get();
    // Works whether or not the skin has woken: before that, the name is only stored and the skin's
    // own wake applies it.
    if (auto* skin = model ? model->getComponent<engine::SkinnedMeshRenderer>() : nullptr) skin->setMaterial(myMaterial);
    else eng().log().error("GamePlayFighting: 'Player' has no skinned-mesh renderer; material not set.");
  }

  engine::PrefsStore& prefs = eng().prefs();
  // Rows run in table order and each hides its rivals before showing its own pieces. With Cap and
  // Helmet both owned, the first row shows the cap, then the Helmet row hides it and shows the
  // helmet.
  for (const AccessoryRow& row : kWorn) {
    if (prefs.getInt(std::string(row.key)) != 1) continue;
    for (Piece p : row.off)
      if (p)
        if (engine::GameObject* o = (this->*p).get(); o && o->activeSelf()) o->setActive(false);
    for (Piece p : row.on)
      if (p) setActive(this->*p, true, "accessory");
  }

  // One index serves three lists, so the keys, countreyroosters and Positions must keep the same
  // order. If several opponents are chosen, each is shown and the player ends up at the stand of
  // the last one that has a position.
  for (size_t slot = 0; slot < kOpponentRoosterKeys.size(); ++slot) {
    const std::string key(kOpponentRoosterKeys[slot]);
    if (prefs.getString(key) != key) continue;
    if (slot < countreyroosters.size()) setActive(countreyroosters[slot], true, "countreyroosters");
    else eng().log().error("GamePlayFighting: 'countreyroosters' has no slot " + std::to_string(slot) + "; opponent not shown.");
    // A slot past the end of the list reads as null and ends in the error line below instead of an
    // access out of range.
    engine::GameObject* stand = slot < Positions.size() ? Positions[slot].get() : nullptr;
    engine::GameObject* p = player.get();
    if (stand && p) {
      p->transform().setPosition(stand->transform().position());
      p->transform().setRotation(stand->transform().rotation());
    } else {
      eng().log().error("GamePlayFighting: no 'Positions' entry " + std::to_string(slot) +
                        " or no object tagged \"Player\"; the player's rooster stays where it is.");
    }
  }
}

void GamePlayFighting::start() {
  mAudioScript = mainCameraAudio();
  AudioScript* a = mAudioScript.get();
  if (a) {
    a->playMusic(-1);
    play(a->RoosterCrowClcikSource);
    a->playMusic1(-1);
  } else {
    eng().log().error("GamePlayFighting: no sound player on \"Main Camera\"; the fight is silent.");
  }
  engine::PrefsStore& prefs = eng().prefs();
  // The three button groups are opened at each start whatever their keys hold; only Gun is also
  // stored as owned here.
  prefs.setInt("Gun", 1);
  unlockAttackTriple("Gun", "Gun1", "Gun2");
  eng().log().info("Attack1Unlock" + std::to_string(prefs.getInt("Attack1")));
  unlockAttackTriple("Attack1", "attack1", "attack2");
  eng().log().info("Attack2Unlock" + std::to_string(prefs.getInt("Attack2")));
  unlockAttackTriple("Attack2", "attack22", "attack3");
}

// Both amounts are read again each frame, so coins spent in Ads show up without any notice being
// sent. A label that is not set is passed over.
void GamePlayFighting::frameStep() {
  engine::PrefsStore& prefs = eng().prefs();
  if (engine::Label* l = earning.get()) l->text = " " + std::to_string(coinTotal());
  if (engine::Label* l = betworth.get()) l->text = " " + std::to_string(prefs.getInt(kBetKey));
}

// resume must mirror this: it restores the clock, the play buttons and the pause panel that are
// changed here.
void GamePlayFighting::PauseButton() {
  eng().log().info("Pause");
  click();
  eng().clock().setTimeScale(0.0f);
  setActive(Gameplaybuttons, false, "Gameplaybuttons");
  setActive(PauseScreen, true, "PauseScreen");
}

void GamePlayFighting::resume() {
  click();
  eng().clock().setTimeScale(1.0f);
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
  setActive(PauseScreen, false, "PauseScreen");
}

// Shares the clock and the play buttons with PauseButton but opens its own panel. The time scale
// is set, not counted, so a single closing button starts the fight again however often it was
// stopped.
void GamePlayFighting::Settings() {
  click();
  eng().clock().setTimeScale(0.0f);
  setActive(settingsdialogue, true, "settingsdialogue");
  setActive(Gameplaybuttons, false, "Gameplaybuttons");
}

void GamePlayFighting::SettingsOkButton() {
  click();
  eng().clock().setTimeScale(1.0f);
  setActive(settingsdialogue, false, "settingsdialogue");
  setActive(Gameplaybuttons, true, "Gameplaybuttons");
}

// The three quality buttons come through here and differ only in the level they pass: 2, 3 or 4.
void GamePlayFighting::setQuality(int level) {
  click();
  eng().services().setQualityLevel(level);
}
void GamePlayFighting::QualityLow() { setQuality(kQualityLow); }
void GamePlayFighting::QualityMedium() { setQuality(kQualityMedium); }
void GamePlayFighting::QualityHigh() { setQuality(kQualityHigh); }

// Ends the fight as lost in the same way as Ads::Fail; the 3 stored here, against 2 there, keeps
// the two endings apart.
void GamePlayFighting::GameOver() {
  settleChosenOpponents(false);
  eng().scenes().load("GameOver");
  eng().prefs().setInt(kTimesUpKey, 3);
}

// Leaving counts as not beaten: the chosen opponents are cleared, but nothing is stored under
// kTimesUpKey.
void GamePlayFighting::HomeButton() {
  click();
  eng().scenes().load("Gameplay");
  settleChosenOpponents(false);
}

// Only raises the flag; UnlockGun1 does the unlocking and lowers it.
void GamePlayFighting::watchAdToFireUnlock() {
  click();
  StaticVariables::isGun = true;
}

void GamePlayFighting::watchAdToAttack1Unlock() {
  click();
  StaticVariables::isAttack1 = true;
}

// Unlike the other two, this one unlocks at once. AttackOneUnlocked2 lowers the flag again, so
// isAttack2 is false when this returns.
void GamePlayFighting::watchAdToAttack2Unlock() {
  click();
  StaticVariables::isAttack2 = true;
  AttackOneUnlocked2();
}

// Does for the gun what unlockOnce does for the attacks, except that the log line is written even
// when nothing is left to unlock.
void GamePlayFighting::UnlockGun1() {
  eng().log().info("GunUnlock");
  engine::PrefsStore& prefs = eng().prefs();
  if (prefs.getInt("Gun") == 0) {
    prefs.setInt("Gun", 1);
    unlockAttackTriple("Gun", "Gun1", "Gun2");
  }
  StaticVariables::isGun = false;
}

namespace {
// Stores the key and unlocks the triple the first time only.
void unlockOnce(const char* key, std::string_view a, std::string_view b, std::string_view c, bool& flag) {
  engine::PrefsStore& prefs = eng().prefs();
  if (prefs.getInt(key) == 0) {
    prefs.setInt(key, 1);
    unlockAttackTriple(a, b, c);
    eng().log().info(std::string(key) + "Unlock");
  }
  // Lowered even when the key was already stored, so a request does not stay pending after it has
  // been answered.
  flag = false;
}
}  // namespace

// Capitals matter in these names: "Attack1" is both the stored key and the button to open, while
// "attack1" and "attack2" are the objects to hide. That "attack2" is not the "Attack2" button of
// the next group.
void GamePlayFighting::AttackOneUnlocked1() { unlockOnce("Attack1", "Attack1", "attack1", "attack2", StaticVariables::isAttack1); }

void GamePlayFighting::AttackOneUnlocked2() { unlockOnce("Attack2", "Attack2", "attack22", "attack3", StaticVariables::isAttack2); }

}  // namespace game

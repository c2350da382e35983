/*
 * Runs the screen where the player picks and dresses a rooster, pays in coins and goes on to the
 * fight. describe turns the rows of RoosterMaterials and kAccessories into named button handlers,
 * which lead to chooseCountry and accessory. Those two check the coin total and a stored ownership
 * key, then change the model, while charges go through the Counter. frameStep refreshes the coin
 * text and animates the control that StaticVariables::soldierscount points to. SelectPlayer stores
 * the choice and loads the fight after a short delay.
 */
#include "fight/player_rooster_selection.h"

#include <algorithm>
#include <array>

#include "core/ads_manager.h"
#include "core/coins.h"
#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/view/mesh_renderer.h"
#include "engine/view/skinned_mesh_renderer.h"
#include "world/analytics_events.h"

namespace game {

namespace {

engine::Engine& eng() { return engine::Engine::current(); }

constexpr int32_t kRoosterPrice = 500;
constexpr double kFightLoadDelay = 1.0;

// The current step is kept in StaticVariables::soldierscount. The enum is unscoped so that its
// values can be assigned to and compared with that number without a cast.
enum HintStep : int32_t { kChooseCountry = 0, kOpenShop = 1, kPressPlay = 2 };

using Piece = engine::ObjectRef PlayerRoosterSelection::*;
using S = PlayerRoosterSelection;

// One shop item. The pieces are pointers to members, not objects, so a single constant table
// serves the component; accessory applies them to its own instance.
struct AccessoryRow {
  std::string_view handler;
  std::string_view key;  // 1 once bought
  int32_t price;
  std::array<Piece, 2> on;   // null entries unused
  std::array<Piece, 2> off;  // switched off when shown: the headgear excludes itself
};

// The handler is both the name describe registers and the one accessory searches for, so it must
// be unique: the search stops at the first match. The key is the name in the stored preferences,
// and changing it would make a bought item count as unbought.
constexpr std::array<AccessoryRow, 9> kAccessories{{
    {"Cap", "Cap", 500, {&S::cap, nullptr}, {&S::helmetwithhairs, &S::helmet}},
    {"Helmet", "Helmet", 1000, {&S::helmet, nullptr}, {&S::cap, &S::helmetwithhairs}},
    {"Helmetwithhairs", "Helmetwithhairs", 1500, {&S::helmetwithhairs, nullptr}, {&S::cap, &S::helmet}},
    {"CasualShoes", "CasualShoes", 2000, {&S::rightcasualshow, &S::leftcasualshoe}, {nullptr, nullptr}},
    {"RedHaar", "RedHaar", 2500, {&S::redhaar, nullptr}, {nullptr, nullptr}},
    {"Jewellery", "Jewellery", 3000, {&S::jewellery, nullptr}, {nullptr, nullptr}},
    {"footRings", "footRings", 3500, {&S::rightchanchan, &S::leftchanchan}, {nullptr, nullptr}},
    {"Shirt", "Shirt", 4000, {&S::shirt, nullptr}, {nullptr, nullptr}},
    {"Mughalshoes", "Mughalshoes", 500, {&S::leftmughalshoe, &S::rightmughalshoe}, {nullptr, nullptr}},
}};

// The states the random animation reaches; once in one, it is over.
constexpr std::array<std::string_view, 6> kRandomAnimStates{"jump", "walk", "run", "crowing", "eat", "startfly"};

void enableAnimatorOn(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get())
    if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(on);
}

}  // namespace

void PlayerRoosterSelection::describe(engine::KindBuilder<PlayerRoosterSelection>& k) {
  k.field("totalEarningTxt", &S::totalEarningTxt)
      .field("TexturePrice", &S::TexturePrice)
      .field("selectedRooster", &S::selectedRooster)
      .field("loading", &S::loading)
      .field("shopbutton", &S::shopbutton)
      .field("playbutton", &S::playbutton)
      .field("Player", &S::Player)
      .field("buydialogue", &S::buydialogue)
      .field("insufffdialogue", &S::insufffdialogue)
      .field("insufficientshopdialogue", &S::insufficientshopdialogue)
      .field("shopdialogue", &S::shopdialogue)
      .field("cap", &S::cap)
      .field("rightchanchan", &S::rightchanchan)
      .field("leftchanchan", &S::leftchanchan)
      .field("helmet", &S::helmet)
      .field("helmetwithhairs", &S::helmetwithhairs)
      .field("shirt", &S::shirt)
      .field("rightmughalshoe", &S::rightmughalshoe)
      .field("rightcasualshow", &S::rightcasualshow)
      .field("leftmughalshoe", &S::leftmughalshoe)
      .field("leftcasualshoe", &S::leftcasualshoe)
      .field("redhaar", &S::redhaar)
      .field("jewellery", &S::jewellery)
      .field("animator", &S::animator)
      .field("_counter", &S::_counter)
      .field("watchadd", &S::watchadd)
      .field("TexturePricee", &S::TexturePricee)
      .field("FlagsAnims", &S::FlagsAnims);
  // The lambda keeps a reference into RoosterMaterials, which lives as long as the program, so it
  // stays valid after the loop. A new row there gets its handler without further code here.
  for (const CountryRooster& c : RoosterMaterials)
    k.method(std::string(c.handler), [&c](S& s) { s.chooseCountry(c); });
  for (const AccessoryRow& a : kAccessories)
    k.method(std::string(a.handler), [h = a.handler](S& s) { s.accessory(h); });
  k.method("BuyCoinsOkButton", &S::BuyCoinsOkButton)
      .method("AddDialouge", &S::AddDialouge)
      .method("WatchAd", &S::WatchAd)
      .method("InsuffOkButton", &S::InsuffOkButton)
      .method("Shop", &S::Shop)
      .method("InsuffShopOk", &S::InsuffShopOk)
      .method("SelectPlayer", &S::SelectPlayer)
      .method("NextScene", &S::NextScene)
      .method("HomeButton", &S::HomeButton);
}

void PlayerRoosterSelection::setActive(const engine::ObjectRef& ref, bool on, const char* field) {
  setActiveOr(ref, on, "PlayerRoosterSelection", field);
}

void PlayerRoosterSelection::start() {
  logEvent("RoosterSelection");
  // The step is static and outlives the scene, so it is set back here; otherwise a second visit
  // would begin at the step the last one reached.
  StaticVariables::soldierscount = kChooseCountry;
  auto& log = eng().log();
  log.info("staticvariables in RoosterSelection is " + std::to_string(StaticVariables::LevelCounter));
  log.info("Unlockedlevels in RoosterSelection is " + std::to_string(eng().prefs().getInt("UnlockedLevels")));
  log.info(std::to_string(StaticVariables::selectedRooster));
  if (TexturePricee.size() < 3)
    log.error("PlayerRoosterSelection: 'TexturePricee' has " + std::to_string(TexturePricee.size()) +
              " entries, 3 expected; the price shown draws from those there are.");
  mAudioScript = mainCameraAudio();
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
}

void PlayerRoosterSelection::frameStep() {
  if (engine::Label* l = totalEarningTxt.get()) l->text = " " + std::to_string(coinTotal());

  if (engine::Animator* a = animator.get()) {
    const std::string& state = a->currentStateName();
    // The flag raised by chooseCountry stays up until the animator has reached one of the listed
    // states, however many frames that takes.
    if (std::find(kRandomAnimStates.begin(), kRandomAnimStates.end(), state) != kRandomAnimStates.end())
      a->setBool("RandomAnims", false);
  }

  const bool ads = AdsManager::instance.get() != nullptr;
  if (engine::Button* b = watchadd.get()) {
    if (auto* a = b->object().getComponent<engine::Animator>()) a->setEnabled(ads);
    b->interactable = ads;
  }

  // At most one of the three hints moves at a time. Choosing a country again after opening the
  // shop takes the step back from 2 to 1.
  for (const engine::ObjectRef& flag : FlagsAnims) enableAnimatorOn(flag, StaticVariables::soldierscount == kChooseCountry);
  enableAnimatorOn(shopbutton, StaticVariables::soldierscount == kOpenShop);
  enableAnimatorOn(playbutton, StaticVariables::soldierscount == kPressPlay);
}

void PlayerRoosterSelection::chooseCountry(const CountryRooster& country) {
  if (AudioScript* a = mAudioScript.get()) a->RoosterCrowOnWin1();
  engine::PrefsStore& prefs = eng().prefs();
  const std::string key(country.key);
  // Exactly 500 coins is enough. An owned rooster (key 1) fails this test and takes the second
  // branch, which works even with 0 coins; an unowned one with too few coins gets the last.
  if (coinTotal() >= kRoosterPrice && prefs.getInt(key) == 0) {
    StaticVariables::soldierscount = kOpenShop;
    setActive(buydialogue, true, "buydialogue");
    StaticVariables::selectedRooster = country.number;
    applyMaterial(country.material);
    if (!TexturePricee.empty()) {
      // Draws from the first three entries at most. The upper bound of range is left out, so two
      // entries give n = 2 and index 0 or 1.
      const auto n = static_cast<int32_t>(std::min<size_t>(TexturePricee.size(), 3));
      const int32_t i = eng().random().range(0, n);
      if (engine::Label* l = TexturePrice.get()) l->text = std::to_string(TexturePricee[static_cast<size_t>(i)]);
    }
    prefs.setInt(key, 1);  // owned from here; the dialog's OK pays
  } else if (prefs.getInt(key) == 1) {
    StaticVariables::soldierscount = kOpenShop;
    StaticVariables::selectedRooster = country.number;
    applyMaterial(country.material);
  } else {
    setActive(insufffdialogue, true, "insufffdialogue");
  }

  // Draws 1 to 5. This runs after all three branches, so the rooster moves even when the coins
  // fall short.
  const int32_t r = eng().random().range(1, 6);
  eng().log().info(std::to_string(r));
  if (engine::Animator* a = animator.get()) {
    a->setTrigger("Anim");
    a->setBool("RandomAnims", true);
    a->setInteger("RandomAnimsInt", r);
  }
}

void PlayerRoosterSelection::applyMaterial(std::string_view name) {
  const std::string wanted(name);
  // A name missing from the resources never reaches the renderer: myMaterial is emptied first and
  // then set on the model, so the field and the model agree.
  if (engine::hasMaterial(eng().world(), wanted)) {
    myMaterial = wanted;
  } else {
    myMaterial.clear();
    eng().log().error("PlayerRoosterSelection: no material named '" + wanted + "' in the resources; the rooster wears none.");
  }
  engine::GameObject* model = Player.get();
  auto* skin = model ? model->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
  if (skin) skin->setMaterial(myMaterial);
  else eng().log().error("PlayerRoosterSelection: 'Player' has no skinned-mesh renderer; material not set.");
}

void PlayerRoosterSelection::BuyCoinsOkButton() {
  Counter* counter = _counter.get();
  // Tested again here: counts still running have not lowered the stored total yet.
  const int64_t balance = int64_t{coinTotal()} + (counter ? counter->owed() : 0);
  if (balance < kRoosterPrice) {
    setActive(buydialogue, false, "buydialogue");
    setActive(insufffdialogue, true, "insufffdialogue");
    return;
  }
  if (counter) counter->CountNegative(kRoosterPrice);
  else eng().log().error("PlayerRoosterSelection: '_counter' is not set in the scene; nothing charged.");
  setActive(buydialogue, false, "buydialogue");
}

void PlayerRoosterSelection::AddDialouge() { setActive(buydialogue, false, "buydialogue"); }

void PlayerRoosterSelection::WatchAd() {}

void PlayerRoosterSelection::InsuffOkButton() { setActive(insufffdialogue, false, "insufffdialogue"); }

void PlayerRoosterSelection::Shop() {
  // The hint moves on to play at the first press, before a country pick sends it back. The same
  // button opens and closes the dialog.
  StaticVariables::soldierscount = kPressPlay;
  if (engine::GameObject* o = shopdialogue.get()) o->setActive(!o->activeSelf());
  else setActive(shopdialogue, true, "shopdialogue");
}

void PlayerRoosterSelection::accessory(std::string_view handler) {
  auto row = std::find_if(kAccessories.begin(), kAccessories.end(), [&](const AccessoryRow& a) { return a.handler == handler; });
  if (row == kAccessories.end()) {
    eng().log().error("PlayerRoosterSelection: no accessory '" + std::string(handler) + "'.");
    return;
  }
  const std::string key(row->key);
  engine::PrefsStore& prefs = eng().prefs();
  // Skips the unused null entries of the row and touches only pieces that are showing now.
  auto hideOthers = [&] {
    for (Piece p : row->off)
      if (p)
        if (engine::GameObject* o = (this->*p).get(); o && o->activeInHierarchy()) o->setActive(false);
  };
  auto show = [&] {
    for (Piece p : row->on)
      if (p) setActive(this->*p, true, "accessory");
  };
  // A first purchase charges at once, without a confirming dialog. Storing 1 under the key sends
  // later presses to the second branch, so a Cap bought for 500 is put on again for nothing.
  if (coinTotal() >= row->price && prefs.getInt(key) == 0) {
    show();
    hideOthers();
    if (Counter* c = _counter.get()) c->CountNegative(row->price);
    else eng().log().error("PlayerRoosterSelection: '_counter' is not set in the scene; nothing charged.");
    prefs.setInt(key, 1);
  } else if (prefs.getInt(key) == 1) {
    hideOthers();
    show();
  } else {
    setActive(insufficientshopdialogue, true, "insufficientshopdialogue");
  }
  setActive(shopdialogue, false, "shopdialogue");
}

void PlayerRoosterSelection::InsuffShopOk() { setActive(insufficientshopdialogue, false, "insufficientshopdialogue"); }

void PlayerRoosterSelection::SelectPlayer() {
  eng().log().info("selectplayer");
  setActive(loading, true, "loading");
  // Stored before the scene change is scheduled, so the value is in place when the fight loads.
  eng().prefs().setInt("PlayerRooster", selectedRooster);
  // NextScene is called by name, so this string must match the one registered in describe. The
  // delay leaves the loading picture up for a second.
  schedule("NextScene", kFightLoadDelay);
}

void PlayerRoosterSelection::NextScene() { eng().scenes().load("Gameplayfighting"); }

void PlayerRoosterSelection::HomeButton() { eng().scenes().load("StartScene"); }

}  // namespace game

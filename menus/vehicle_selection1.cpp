/*
 * Drives the screen where the player browses entries, buys locked ones and takes one into the main
 * menu. The shared state is selectedVehicle: the arrow buttons change it through step, and
 * frameStep derives the arrows, the lock, the camera and the bars from it each frame. Ownership
 * lives in preference keys and money in the common coin total, so a purchase only writes those two
 * and the next frame shows the result. NextButton schedules Select, which loads the menu and
 * stores the choice.
 */
#include "menus/vehicle_selection1.h"

#include <algorithm>
#include <cmath>

#include "core/ads_manager.h"
#include "core/coins.h"
#include "core/scene_steps.h"
#include "core/static_variables.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/view/camera.h"
#include "menus/menu_steps.h"
#include "world/analytics_events.h"
#include "world/find_steps.h"

// Prices are refused when negative, so that a scene fault shows at load.
template <>
struct engine::FieldCodec<game::Price> {
  static constexpr const char* expected = "a whole number of coins, 0 or more";
  // The output is written only after both checks pass, so a value such as -5 leaves the field as
  // it was and reports failure.
  static bool read(const SceneValue& v, game::Price& out, LoadContext& ctx) {
    int32_t coins = 0;
    if (!FieldCodec<int32_t>::read(v, coins, ctx) || coins < 0) return false;
    out.value = coins;
    return true;
  }
};

namespace game {

using engine::Engine;
using engine::Vec3;

namespace {
constexpr const char* kOwner = "VehicleSelection1";

// Normalised interpolation along the shorter way round.
engine::Quat nlerp(engine::Quat a, engine::Quat b, float t) {
  // A quaternion and its negative describe the same rotation. A negative dot product means the
  // blend would take the long way round, so one end is flipped.
  if (glm::dot(a, b) < 0.0f) b = -b;
  // A weighted sum of two unit quaternions is generally shorter than one unit and must be
  // normalised before it can serve as a rotation.
  return glm::normalize(a * (1.0f - t) + b * t);
}
}  // namespace

void VehicleSelection1::describe(engine::KindBuilder<VehicleSelection1>& k) {
  k.field("Character2Unlock", &VehicleSelection1::Character2Unlock)
      .field("Character3Unlock", &VehicleSelection1::Character3Unlock)
      .field("AdPanel", &VehicleSelection1::AdPanel)
      .field("loadingScreen", &VehicleSelection1::loadingScreen)
      .field("leftButton", &VehicleSelection1::leftButton)
      .field("rightButton", &VehicleSelection1::rightButton)
      .field("selectButton", &VehicleSelection1::selectButton)
      .field("totalEarningTxt", &VehicleSelection1::totalEarningTxt)
      .field("unlockDialog", &VehicleSelection1::unlockDialog)
      .field("insuficientCash", &VehicleSelection1::insuficientCash)
      .field("buyBtn", &VehicleSelection1::buyBtn)
      .field("List", &VehicleSelection1::List)
      .field("Vehicle2Price", &VehicleSelection1::Vehicle2Price)
      .field("Vehicle3Price", &VehicleSelection1::Vehicle3Price)
      .field("Vehicle4Price", &VehicleSelection1::Vehicle4Price)
      .field("Vehicle5Price", &VehicleSelection1::Vehicle5Price)
      .field("Vehicle6Price", &VehicleSelection1::Vehicle6Price)
      .field("Car_Specs", &VehicleSelection1::Car_Specs)
      .field("Bar1", &VehicleSelection1::Bar1)
      .field("bar2", &VehicleSelection1::bar2)
      .field("bar3", &VehicleSelection1::bar3)
      .field("bar4", &VehicleSelection1::bar4)
      .field("bar5", &VehicleSelection1::bar5);
  k.method("LeftButton", &VehicleSelection1::LeftButton)
      .method("RightButton", &VehicleSelection1::RightButton)
      .method("BuyButton", &VehicleSelection1::BuyButton)
      .method("yesButton", &VehicleSelection1::yesButton)
      .method("noButton", &VehicleSelection1::noButton)
      .method("OKButton", &VehicleSelection1::OKButton)
      .method("NextButton", &VehicleSelection1::NextButton)
      .method("HomeButton", &VehicleSelection1::HomeButton)
      .method("VideoAd", &VehicleSelection1::VideoAd)
      .method("WatchAdToChar2Unlock", &VehicleSelection1::WatchAdToChar2Unlock)
      .method("WatchAdToChar3Unlock", &VehicleSelection1::WatchAdToChar3Unlock)
      .method("AddCoins", &VehicleSelection1::AddCoins)
      .method("UnlockedChar2", &VehicleSelection1::UnlockedChar2)
      .method("unlockedChar3", &VehicleSelection1::unlockedChar3)
      .method("Select", &VehicleSelection1::Select);
}

// Each row holds a camera position, Euler angles in degrees, a glide rate and the five bar limits.
// An entry without a row yields nothing, and glide then leaves the camera and bars as they are.
std::optional<VehicleSelection1::Viewpoint> VehicleSelection1::viewpoint(int32_t entry) {
  static const std::array<Viewpoint, 5> table{{
      {{0.0f, 1.2f, -2.0f}, {2.587f, 0.0f, 0.0f}, 2.0f, {0.3f, 0.1f, 0.6f, 0.6f, 0.6f}},
      {{-3.7f, 1.2f, -13.4f}, {0.0f, 180.0f, 0.0f}, 2.0f, {0.4f, 0.3f, 0.5f, 0.5f, 0.5f}},
      {{-16.08f, 0.91f, -2.82f}, {0.0f, 0.0f, 0.0f}, 2.0f, {0.6f, 0.5f, 0.8f, 0.8f, 0.8f}},
      {{30.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, {0.7f, 0.8f, 0.9f, 0.9f, 0.9f}},
      {{40.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, {0.7f, 0.8f, 0.9f, 0.9f, 0.9f}},
  }};
  if (entry < 0 || entry >= static_cast<int32_t>(table.size())) return std::nullopt;
  return table[entry];
}

// Entries count from 0 but the keys from 1: entry 3 is stored under "Vehicle4". Out of range gives
// null, which owned treats as not owned.
const char* VehicleSelection1::ownedKey(int32_t entry) {
  static constexpr const char* keys[kMaxEntries] = {"Vehicle1", "Vehicle2", "Vehicle3",
                                                    "Vehicle4", "Vehicle5", "Vehicle6"};
  return entry >= 0 && entry < kMaxEntries ? keys[entry] : nullptr;
}

bool VehicleSelection1::owned(int32_t entry) const {
  // Entries 1 and 2 belong to every player, whatever their keys hold.
  if (entry == 1 || entry == 2) return true;
  const char* key = ownedKey(entry);
  return key && Engine::current().prefs().getInt(key) == 1;
}

// The null slot keeps the index equal to the entry, so entry 1 costs Vehicle2Price. The range
// check starts at 1 and so never reads through it; entry 0 costs 0.
int32_t VehicleSelection1::price(int32_t entry) const {
  const Price* prices[] = {nullptr, &Vehicle2Price, &Vehicle3Price, &Vehicle4Price, &Vehicle5Price, &Vehicle6Price};
  return entry >= 1 && entry < kMaxEntries ? prices[entry]->value : 0;
}

void VehicleSelection1::wake() { logEvent("CharacterSelection"); }

void VehicleSelection1::start() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  engine::GameObject* coins = findOrReport(kOwner, "ads200Coins");
  setEnabledOn<engine::Image>(coins, false);
  setEnabledOn<engine::Button>(coins, false);
  engine::GameObject* camera = findOrReport(kOwner, "Main Camera");
  mAudioScript = camera ? camera->getComponent<AudioScript>() : nullptr;
  if (AudioScript* a = mAudioScript.get()) a->playMusic(-1);
  setActiveOr(AdPanel, false, kOwner, "AdPanel");
  setActiveOr(loadingScreen, false, kOwner, "loadingScreen");
  inst = this;
  // owned has no exception for entry 0, so its key is written here; otherwise a new player would
  // find that entry locked.
  Engine::current().prefs().setInt("Vehicle1", 1);
  isLocked = false;
}

// lockStep refreshes the isLocked that NextButton relies on. Reading the coin total every frame
// means that no purchase or reward has to update the label itself.
void VehicleSelection1::frameStep() {
  arrows();
  lockStep();
  if (engine::Label* l = totalEarningTxt.get()) l->text = std::to_string(coinTotal());
  glide();
}

// Hides the arrow that would lead past either end; with a single entry both are hidden.
void VehicleSelection1::arrows() {
  int32_t last = entryCount() - 1;
  bool left = selectedVehicle != 0;
  bool right = selectedVehicle != last;
  if (engine::GameObject* l = leftButton.get()) l->setActive(left);
  if (engine::GameObject* r = rightButton.get()) r->setActive(right);
}

// Ownership is read afresh each frame, so the buy button gives way to the select button after a
// purchase without any call from yesButton.
void VehicleSelection1::lockStep() {
  if (engine::GameObject* c = Character2Unlock.get()) c->setActive(false);
  if (engine::GameObject* c = Character3Unlock.get()) c->setActive(false);
  isLocked = !owned(selectedVehicle);
  if (engine::GameObject* b = buyBtn.get()) b->setActive(isLocked);
  if (engine::GameObject* s = selectButton.get()) s->setActive(!isLocked);
}

void VehicleSelection1::glide() {
  auto view = viewpoint(selectedVehicle);
  if (!view) return;
  // The camera covers a share of the remaining distance, so it slows as it arrives: rate 2 at
  // 0.016 seconds moves it 3.2 percent of the way. The clamp makes a frame longer than half a
  // second land on the target at that rate instead of overshooting.
  float t = std::clamp(view->rateTimesDt * Engine::current().clock().deltaTime(), 0.0f, 1.0f);
  if (engine::Camera* cam = engine::Camera::active(Engine::current().world())) {
    engine::Transform& tr = cam->object().transform();
    Vec3 p = tr.position();
    tr.setPosition(p + (view->position - p) * t);
    tr.setRotation(nlerp(tr.rotation(), engine::fromEuler(view->rotation), t));
  }
  const engine::Ref<engine::Image>* bars[5] = {&Bar1, &bar2, &bar3, &bar4, &bar5};
  for (int i = 0; i < 5; ++i) {
    engine::Image* bar = bars[i]->get();
    if (!bar) continue;
    // Bars grow by a fixed step per frame up to the entry's limit. Going from entry 2 to entry 1,
    // the first bar does not shrink gradually but is cut from 0.6 to 0.4 at once.
    bar->setFillAmount(bar->fillAmount() + kBarGrowth);
    if (bar->fillAmount() >= view->caps[i]) bar->setFillAmount(view->caps[i]);
  }
}

void VehicleSelection1::step(int32_t by) {
  int32_t next = selectedVehicle + by;
  // Two presses in one frame can outrun the hidden arrow: such a step is dropped.
  if (next < 0 || next >= entryCount()) return;
  selectedVehicle = next;
  // BikeCount is the same choice counted from 1: entry 2 gives 3.
  BikeCount = next + 1;
  if (Car_Specs.size() < List.size())
    Engine::current().log().error("VehicleSelection1: 'Car_Specs' has fewer entries than 'List'; the missing ones are skipped.");
  // Every panel is hidden before the chosen one is shown, so it does not matter which was visible
  // before.
  for (size_t i = 0; i < List.size() && i < Car_Specs.size(); ++i)
    if (engine::GameObject* s = Car_Specs[i].get()) s->setActive(false);
  if (static_cast<size_t>(selectedVehicle) < Car_Specs.size())
    if (engine::GameObject* s = Car_Specs[selectedVehicle].get()) s->setActive(true);
  click(mAudioScript);
}

void VehicleSelection1::LeftButton() { step(-1); }
void VehicleSelection1::RightButton() { step(+1); }

// Only asks; the coins are taken in yesButton.
void VehicleSelection1::BuyButton() {
  click(mAudioScript);
  setActiveOr(unlockDialog, true, kOwner, "unlockDialog");
}

// A total equal to the price is enough: 300 coins at a price of 300 leave 0 and set the key to 1.
// With 299 nothing is taken and the shortage dialog opens. The question dialog closes either way.
void VehicleSelection1::yesButton() {
  click(mAudioScript);
  int32_t i = selectedVehicle;
  // No charge for what the player has already.
  if (i >= 1 && i < kMaxEntries && !owned(i)) {
    int32_t p = price(i);
    if (coinTotal() >= p) {
      addCoins(-static_cast<int64_t>(p));
      Engine::current().prefs().setInt(ownedKey(i), 1);
    } else {
      setActiveOr(insuficientCash, true, kOwner, "insuficientCash");
    }
  }
  setActiveOr(unlockDialog, false, kOwner, "unlockDialog");
}

void VehicleSelection1::noButton() {
  click(mAudioScript);
  setActiveOr(unlockDialog, false, kOwner, "unlockDialog");
}

void VehicleSelection1::OKButton() {
  click(mAudioScript);
  setActiveOr(insuficientCash, false, kOwner, "insuficientCash");
}

void VehicleSelection1::NextButton() {
  // Cleared before the lock check, so even a press on a locked entry drops the flags set by the
  // WatchAd methods.
  StaticVariables::isCharacter2 = false;
  StaticVariables::isCharacter3 = false;
  click(mAudioScript);
  // The loading screen only covers a load that is on its way.
  if (isLocked) return;
  setActiveOr(loadingScreen, true, kOwner, "loadingScreen");
  // The delay leaves the loading screen up for a while before the scene change is requested.
  schedule("Select", kSelectDelay);
}

void VehicleSelection1::Select() {
  Engine::current().scenes().load("MainMenu");
  // Stores the entry counted from 0, not BikeCount, so the third entry is saved as 2.
  Engine::current().prefs().setInt("v", selectedVehicle);
}

// Leaves without writing "v", so the choice saved earlier stays in force.
void VehicleSelection1::HomeButton() {
  click(mAudioScript);
  Engine::current().scenes().load("StartScene");
}

void VehicleSelection1::VideoAd() { click(mAudioScript); }
// Only raises a flag; no ownership key is written here.
void VehicleSelection1::WatchAdToChar2Unlock() { StaticVariables::isCharacter2 = true; }
void VehicleSelection1::WatchAdToChar3Unlock() { StaticVariables::isCharacter3 = true; }
void VehicleSelection1::AddCoins() { addCoins(200); }

void VehicleSelection1::UnlockedChar2() {
  Engine::current().log().info("character2unlocked");
  setActiveOr(Character2Unlock, false, kOwner, "Character2Unlock");
}

void VehicleSelection1::unlockedChar3() {
  Engine::current().log().info("character3unlocked");
  setActiveOr(Character3Unlock, false, kOwner, "Character3Unlock");
}

}  // namespace game

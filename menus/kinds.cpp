/*
 * Ties the menu components to the names scene files use for them, and has their static instance
 * pointers cleared whenever the game's statics are reset.
 */
#include "menus/kinds.h"

#include "core/game_statics.h"
#include "engine/scene/registry.h"
#include "menus/daily_reward.h"
#include "menus/level_selection.h"
#include "menus/spin_coins.h"
#include "menus/spin_wheel.h"
#include "menus/levellockublock.h"
#include "menus/main_menu.h"
#include "menus/on_off.h"
#include "menus/start_scene_cut_scene_hide.h"
#include "menus/turntable.h"
#include "menus/vehicle_selection1.h"

namespace game {

namespace {
void resetMenuStatics() {
  MainMenu::instance = nullptr;
  levellockublock::instance = nullptr;
  VehicleSelection1::inst = nullptr;
}
// The initializer runs at program load and is there for its side effect; the comma expression
// merely gives the constant a value.
[[maybe_unused]] const bool kResetAdded = (addStaticsReset(&resetMenuStatics), true);
}  // namespace

void registerMenuKinds(engine::Registry& r) {
  // "MainMenu" is added first and stands for the whole set, so a second call adds nothing.
  if (r.find("MainMenu")) return;
  r.add<MainMenu>("MainMenu");
  r.add<StartSceneCutSceneHide>("StartSceneCutSceneHide");
  r.add<LevelSelection>("LevelSelection");
  r.add<levellockublock>("levellockublock");
  r.add<VehicleSelection1>("VehicleSelection1");
  r.add<OnOff>("OnOff");
  r.add<Turntable>("Turntable");
  r.add<DailyReward>("DailyReward");
  r.add<SpinWheel>("SpinWheel");
  r.add<spinCoins>("spinCoins");
}

}  // namespace game

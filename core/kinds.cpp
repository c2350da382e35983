/*
 * Fills a kind registry with the core components and hooks this folder's static state into the
 * shared reset. The two parts run at different times: the reset function is handed over while the
 * program's statics are being set up, the kinds when registerCoreKinds is called.
 */
#include "core/kinds.h"

#include "core/ads_manager.h"
#include "core/analytics_manager.h"
#include "core/load_crosspromo.h"
#include "core/remote_config_manager.h"
#include "core/remote_data_handler.h"
#include "core/audio_script.h"
#include "core/bannerad_show.h"
#include "core/big_banner.h"
#include "core/dont_destroy.h"
#include "core/in_house_full_ad_setter.h"
#include "core/counter.h"
#include "core/filling_baar.h"
#include "core/game_statics.h"
#include "core/splash.h"
#include "core/static_variables.h"
#include "engine/scene/registry.h"

#include "core/auto_move.h"
#include "core/change_material.h"
#include "core/controller.h"
#include "core/hide_game_object.h"
#include "core/patrol_behavior.h"
#include "core/typingtext.h"

namespace game {

namespace {
// Clearing a registered instance only forgets it; no object is destroyed here. The next component
// to wake then finds the place empty and can register itself.
void resetCoreStatics() {
  StaticVariables::restoreLaunchValues();
  AudioScript::instance = nullptr;
  AdsManager::forgetService();
  RemoteConfigManager::forgetInstance();
  RemoteDataHandler::instance = nullptr;
}

// Added as the program starts, so that a reset before any kind registers
// still clears this folder's statics.
[[maybe_unused]] const bool kResetAdded = (addStaticsReset(&resetCoreStatics), true);
}  // namespace

void registerCoreKinds(engine::Registry& r) {
  // "Counter" is the first kind added, so finding it means this registry was filled before, and a
  // second call adds nothing. The check and the first add must keep the same name.
  if (r.find("Counter")) return;
  r.add<Counter>("Counter");
  r.add<AudioScript>("AudioScript");
  r.add<Splash>("Splash");
  r.add<FillingBaar>("FillingBaar");
  r.add<AdsManager>("AdsManager");
  r.add<banneradShow>("banneradShow");
  r.add<BigBanner>("BigBanner");
  r.add<InHouseFullAdSetter>("InHouseFullAdSetter");
  r.add<DontDestroy>("DontDestroy");
  r.add<HideGameObject>("HideGameObject");
  r.add<Typingtext>("Typingtext");
  r.add<autoMove>("autoMove");
  r.add<ChangeMaterial>("ChangeMaterial");
  r.add<Controller>("Controller");
  r.add<PatrolBehavior>("PatrolBehavior");
  r.add<AnalyticsManager>("AnalyticsManager");
  r.add<RemoteConfigManager>("RemoteConfigManager");
  r.add<RemoteDataHandler>("RemoteDataHandler");
  r.add<LoadCrosspromo>("LoadCrosspromo");
}

}  // namespace game

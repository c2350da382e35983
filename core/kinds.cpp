#include "core/kinds.h"

#include "core/ads_manager.h"
#include "core/audio_script.h"
#include "core/bannerad_show.h"
#include "core/big_banner.h"
#include "core/dont_destroy.h"
#include "core/in_house_full_ad_setter.h"
#include "core/counter.h"
#include "core/filling_baar.h"
#include "core/splash.h"
#include "engine/scene/registry.h"

namespace game {

void registerCoreKinds(engine::Registry& r) {
  if (r.find("Counter")) return;
  r.add<Counter>("Counter", &Counter::describe);
  r.add<AudioScript>("AudioScript", &AudioScript::describe);
  r.add<Splash>("Splash", &Splash::describe);
  r.add<FillingBaar>("FillingBaar", &FillingBaar::describe);
  r.add<AdsManager>("AdsManager", &AdsManager::describe);
  r.add<banneradShow>("banneradShow", &banneradShow::describe);
  r.add<BigBanner>("BigBanner", &BigBanner::describe);
  r.add<InHouseFullAdSetter>("InHouseFullAdSetter", &InHouseFullAdSetter::describe);
  r.add<DontDestroy>("DontDestroy", &DontDestroy::describe);
}

}  // namespace game

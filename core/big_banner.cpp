/*
 * Uses the shared hideBanner when the panel is disabled, then schedules TopBanner by the name
 * registered in describe.
 */
#include "core/big_banner.h"

#include "core/bannerad_show.h"
#include "engine/scene/registry.h"

namespace game {

void BigBanner::describe(engine::KindBuilder<BigBanner>& k) { k.method("TopBanner", &BigBanner::TopBanner); }

void BigBanner::onDisabled() {
  hideBanner();
  schedule("TopBanner", 0.2);
}

}  // namespace game

/*
 * Passes panel enabling and disabling on to the registered ad wrapper; without one, nothing
 * happens.
 */
#include "core/bannerad_show.h"

#include "core/ads_manager.h"

namespace game {

void hideBanner() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
}

void banneradShow::onEnabled() { hideBanner(); }
void banneradShow::onDisabled() { hideBanner(); }

}  // namespace game

/*
 * Turns panel events into requests to hide the ad banner, and fits a panel to its anchors at
 * start.
 */
#include "core/banner_components.h"

#include "core/ads_manager.h"

namespace game {

namespace {
void hideBanner() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
}
}  // namespace

void banneradShow::onEnabled() { hideBanner(); }
void banneradShow::onDisabled() { hideBanner(); }

void BigBanner::onDisabled() {
  hideBanner();
  schedule("TopBanner", 0.2);
}

void InHouseFullAdSetter::start() {
  if (engine::RectTransform* r = ad.get()) {
    // With both values zero, the panel has no offset from its anchor rectangle and no size beyond
    // it.
    r->anchoredPosition = engine::Vec2{0.0f};
    r->sizeDelta = engine::Vec2{0.0f};
  }
}

}  // namespace game

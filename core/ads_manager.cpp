/*
 * Connects the game to the ad service through one registered wrapper. On start it builds a
 * manager; once the service reports success, the completion requests an app-open ad and creates
 * two ad views, hidden at once. Later requests go through handles held in static fields and do
 * nothing if the handle they check has expired.
 */
#include "core/ads_manager.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Engine;

void AdsManager::describe(engine::KindBuilder<AdsManager>& k) {
  k.field("managerId", &AdsManager::managerId);
  k.method("HideBanner", &AdsManager::HideBanner).method("ShowInterstitial", &AdsManager::ShowInterstitial);
}

// Clears only the class's own records and makes no call to the service.
void AdsManager::forgetService() {
  instance = nullptr;
  _manager.reset();
  _lastAdView.reset();
  _lastMrecAdView.reset();
  _lastAction = {};
  _lastSubscription.reset();
}

void AdsManager::wake() {
  // The reference reads as null once the first wrapper is destroyed, so a wrapper in a later scene
  // can then take its place.
  if (instance.get()) {
    object().destroy();
    return;
  }
  instance = this;
}

void AdsManager::start() {
  // Set before Init, because the completion touches the component and the static handles without a
  // lock.
  Engine::current().services().ads->setEventsOnMainThread(true);
  Init();
}

void AdsManager::Init() {
  // The completion belongs to this wrapper: if its scene has gone by the
  // time the service reports, the report is dropped.
  auto& ads = *Engine::current().services().ads;
  // A new manager starts without the last request's callback (tokens are
  // unique across services, so a stale one unsubscribes nothing).
  if (_lastSubscription) ads.unsubscribeRewardedCompleted(*_lastSubscription);
  _lastAction = {};
  _lastSubscription.reset();
  auto self = engine::Ref<AdsManager>(this);
  _manager = ads.buildManager(managerId, [self](const std::string& error) {
    AdsManager* me = self.get();
    if (!me) return;
    Engine& e = Engine::current();
    if (!error.empty()) {
      e.log().error("Ad service failed to start: " + error);
      return;
    }
    e.log().info("Ad service started");
    // Both calls read _manager, which is assigned when buildManager returns, so they rely on the
    // completion running after that.
    me->ShowAppOpenAd();
    me->CreateAdViews();
  });
}

void AdsManager::ShowAppOpenAd() {
  if (_manager.expired()) return;
  Engine& e = Engine::current();
  e.services().ads->show(_manager, engine::AdKind::AppOpen);
  e.log().info("App-open ad requested");
}

void AdsManager::CreateAdViews() {
  auto& ads = *Engine::current().services().ads;
  _lastAdView = ads.adView(_manager, engine::AdViewSize::Banner);
  _lastMrecAdView = ads.adView(_manager, engine::AdViewSize::MediumRectangle);
  ads.hideView(_lastAdView);
  ads.hideView(_lastMrecAdView);
}

void AdsManager::HideBanner() {
  if (_lastAdView.expired()) return;
  Engine::current().services().ads->hideView(_lastAdView);
}

void AdsManager::ShowInterstitial() {
  if (_manager.expired()) return;
  Engine::current().services().ads->show(_manager, engine::AdKind::Interstitial);
}

void AdsManager::ShowRewarded(engine::Callback complete) {
  if (_manager.expired()) return;
  auto& ads = *Engine::current().services().ads;
  // The previous subscription goes first, so a second request made before the first ad completes
  // leaves just the new callback subscribed.
  if (_lastSubscription) ads.unsubscribeRewardedCompleted(*_lastSubscription);
  _lastAction = std::move(complete);
  // Subscribed before the ad is shown, so its completion cannot come too early to be heard.
  _lastSubscription = ads.subscribeRewardedCompleted(_lastAction);
  ads.show(_manager, engine::AdKind::Rewarded);
}

void AdsManager::onBackground(bool toBackground) {
  // False means the game is coming back to the foreground, which is when the interstitial is asked
  // for.
  if (!toBackground) ShowInterstitial();
}

}  // namespace game

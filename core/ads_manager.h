#pragma once
// The game's one connection to the ad-mediation service. The first wrapper
// registers itself; a later one, while the first lives, destroys its own
// object. The service handles and the last rewarded callback belong to the
// class and outlive scenes; they are weak, so they read as absent once the
// service is gone.

#include <optional>
#include <string>

#include "engine/scene/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/services/ads.h"

namespace game {

class AdsManager : public engine::Component {
 public:
  static void describe(engine::KindBuilder<AdsManager>& k);

  static inline engine::Ref<AdsManager> instance;
  std::string managerId;

  static inline engine::AdManagerHandle _manager;
  static inline engine::AdViewHandle _lastAdView;
  static inline engine::AdViewHandle _lastMrecAdView;
  // The callback of the last rewarded request and its subscription.
  static inline engine::Callback _lastAction;
  static inline std::optional<engine::AdService::Subscription> _lastSubscription;

  void HideBanner();
  void ShowInterstitial();
  // `complete` runs only when a rewarded ad is watched to the end; a callback
  // whose owner has been destroyed by then is dropped.
  void ShowRewarded(engine::Callback complete);

  // Back to the state at launch (a fresh run or a test).
  static void forgetService();

 protected:
  void wake() override;
  void start() override;
  void onBackground(bool toBackground) override;

 private:
  void Init();
  void ShowAppOpenAd();
  void CreateAdViews();
};

}  // namespace game

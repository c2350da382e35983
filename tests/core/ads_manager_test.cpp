/*
 * Drives AdsManager frame by frame against the engine's ad service and reads the outcome from the
 * service's counters, the log and the views' visible flags. The manager, its two views and the
 * current instance are static members, so they are shared between tests and outlive a scene.
 * Start-up takes two steps, building the manager and then receiving its report, and the tests
 * choose their tick counts to act before or after that report.
 */
#include "core/ads_manager.h"

#include "core/big_banner.h"
#include "engine/ui/rect_transform.h"
#include "engine/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace {

using game::AdsManager;

class AdsManagerTest : public testing_support::EngineTest {
 protected:
  // Cleared on both sides of a test, since the static members would otherwise carry one test's
  // manager and views into the next engine.
  void SetUp() override { AdsManager::forgetService(); }
  void TearDown() override { AdsManager::forgetService(); }

  // Looked up at each call, so it stays right after a test has put another service in place.
  engine::AdService& ads() { return *eng().services().ads; }
  // `extra` is pasted straight after the Ads object inside the objects array, so it must be empty
  // or begin with a comma. "Other" is registered for a later load and brings a second wrapper.
  void openWrapper(const std::string& extra = "") {
    openScene(R"({"objects": [{"name": "Ads", "components": [{"kind": "AdsManager", "managerId": "m1"},
                                                             {"kind": "DontDestroy"}]})" +
                  extra + "]}",
              {{"Other", "", R"({"objects": [{"name": "Ads2", "components": [{"kind": "AdsManager"}]}]})"}});
  }
  // False means either hidden or no longer existing; a test that needs the difference checks
  // expired() first.
  bool bannerVisible() {
    auto v = AdsManager::_lastAdView.lock();
    return v && v->visible;
  }
};

TEST_F(AdsManagerTest, StartUpShowsTheAppOpenAdAndMakesHiddenViews) {
  openWrapper();
  ticks(1);  // start builds the manager; its report comes at the next delivery
  EXPECT_FALSE(AdsManager::_manager.expired());
  EXPECT_TRUE(AdsManager::_lastAdView.expired());
  // This tick delivers the start-up report, and with it come the app open ad and both views, which
  // begin hidden.
  ticks(1);
  EXPECT_TRUE(ads().eventsOnMainThread());
  EXPECT_EQ(ads().shown(engine::AdKind::AppOpen), 1);
  ASSERT_FALSE(AdsManager::_lastAdView.expired());
  ASSERT_FALSE(AdsManager::_lastMrecAdView.expired());
  EXPECT_FALSE(bannerVisible());
  EXPECT_FALSE(AdsManager::_lastMrecAdView.lock()->visible);
  EXPECT_EQ(eng().log().count("Ad service started"), 1);
}

TEST_F(AdsManagerTest, StartUpErrorWritesOneLineAndLaterRequestsAreHarmless) {
  // The replacement must be in place before the wrapper starts, because the first tick already
  // builds the manager from it.
  eng().services().ads = std::make_unique<engine::AdService>("no fill configured");
  openWrapper();
  ticks(3);
  EXPECT_EQ(eng().log().count("Ad service failed to start: no fill configured"), 1);
  EXPECT_EQ(ads().shown(engine::AdKind::AppOpen), 0);
  EXPECT_TRUE(AdsManager::_lastAdView.expired());
  AdsManager* w = AdsManager::instance.get();
  ASSERT_NE(w, nullptr);
  w->HideBanner();
  w->ShowInterstitial();
  int ran = 0;
  w->ShowRewarded(engine::Callback([&] { ++ran; }));
  ticks(3);
  EXPECT_EQ(ran, 0);
}

TEST_F(AdsManagerTest, SecondWrapperDestroysItsOwnObject) {
  openWrapper();
  ticks(2);
  AdsManager* first = AdsManager::instance.get();
  eng().scenes().load("Other");
  ticks(2);
  EXPECT_EQ(eng().scenes().activeName(), "Other");
  EXPECT_EQ(AdsManager::instance.get(), first);
  // The later wrapper gives way together with its object, so the pointer taken before the load
  // still is the instance.
  EXPECT_EQ(world().find("Ads2"), nullptr);
  EXPECT_NE(world().find("Ads"), nullptr) << "kept across the load";
}

TEST_F(AdsManagerTest, RewardedCallbacks) {
  openWrapper();
  ticks(3);
  AdsManager* w = AdsManager::instance.get();
  int first = 0, second = 0;
  // A skipped ad earns nothing, so its callback does not run but stays subscribed until the next
  // request. That request removes it before adding its own, which is why the count is 1 and not 2.
  ads().setOutcome(engine::AdOutcome::Skip);
  w->ShowRewarded(engine::Callback([&] { ++first; }));
  ticks(1);
  ads().setOutcome(engine::AdOutcome::Complete);
  w->ShowRewarded(engine::Callback([&] { ++second; }));
  EXPECT_EQ(ads().subscriberCount(), 1u) << "the earlier callback is unsubscribed first";
  ticks(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The failed request must run neither its own callback nor the one that has already been paid
  // out.
  ads().setOutcome(engine::AdOutcome::Fail);
  w->ShowRewarded(engine::Callback([&] { ++first; }));
  ticks(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "a completed callback runs once";
}

TEST_F(AdsManagerTest, CallbackOfADestroyedOwnerIsDropped) {
  openWrapper(R"(, {"name": "Owner", "components": [{"kind": "AudioSource"}]})");
  ticks(3);
  int ran = 0;
  // The callback is tied to this component, and destroying its object before the next tick leaves
  // the reward without a living owner.
  engine::Component* owner = object("Owner").getComponent<engine::AudioSource>();
  AdsManager::instance.get()->ShowRewarded(engine::Callback(owner, [&] { ++ran; }));
  object("Owner").destroy();
  ticks(3);
  EXPECT_EQ(ran, 0);
}

TEST_F(AdsManagerTest, ForegroundShowsAnInterstitialOnceStarted) {
  openWrapper();
  ticks(1);
  // Returning before the service has started: its manager is there but not
  // up, so nothing shows.
  eng().setBackground(true);
  eng().setBackground(false);
  EXPECT_EQ(ads().presenting(), std::nullopt);
  ticks(2);
  eng().setBackground(true);
  // Once the service is up the count is read after each switch: 1 on going away, 2 on coming back.
  EXPECT_EQ(ads().shown(engine::AdKind::Interstitial), 1);
  eng().setBackground(false);
  EXPECT_EQ(ads().shown(engine::AdKind::Interstitial), 2);
}

TEST_F(AdsManagerTest, ReturningBeforeAnyWrapperDoesNothing) {
  openScene(R"({"objects": [{"name": "Nothing"}]})");
  eng().setBackground(true);
  eng().setBackground(false);
  EXPECT_EQ(ads().shown(engine::AdKind::Interstitial), 0);
}

TEST_F(AdsManagerTest, BannerComponents) {
  // Panel starts inactive so that the test itself decides when its components are enabled and
  // disabled. Full starts with a non-zero offset and size so that the reset to zero can be seen.
  openWrapper(R"(, {"name": "Panel", "active": false, "components": [{"kind": "banneradShow"}, {"kind": "BigBanner"}]},
                 {"name": "Full", "components": [{"kind": "RectTransform", "anchoredPosition": [5, 6], "sizeDelta": [7, 8]},
                                                 {"kind": "InHouseFullAdSetter", "ad": "Full"}]})");
  // Before the views exist nothing happens.
  object("Panel").setActive(true);
  object("Panel").setActive(false);
  ticks(3);
  auto* r = object("Full").getComponent<engine::RectTransform>();
  EXPECT_EQ(r->anchoredPosition, engine::Vec2(0.0f));
  EXPECT_EQ(r->sizeDelta, engine::Vec2(0.0f));

  // The views start hidden, so the banner is made visible before each switch; without this the two
  // checks below would pass even if nothing hid it.
  ads().showView(AdsManager::_lastAdView);
  object("Panel").setActive(true);
  EXPECT_FALSE(bannerVisible()) << "hidden when enabled";
  ads().showView(AdsManager::_lastAdView);
  object("Panel").setActive(false);
  EXPECT_FALSE(bannerVisible()) << "hidden when disabled";
  auto* big = object("Panel").getComponent<game::BigBanner>();
  // The scheduled call outlives the panel being switched off and is used up within the next 13
  // frames.
  EXPECT_TRUE(big->isScheduled("TopBanner"));
  ticks(13);
  EXPECT_FALSE(big->isScheduled("TopBanner"));
}

TEST_F(AdsManagerTest, DontDestroyKeepsOneMoreObjectEachLoad) {
  // Unlike the ads wrapper, DontDestroy does not look for duplicates: the kept object and the one
  // from "Again" add up to 2.
  openScene(R"({"objects": [{"name": "Keep", "components": [{"kind": "DontDestroy"}]}]})",
            {{"Again", "", R"({"objects": [{"name": "Keep", "components": [{"kind": "DontDestroy"}]}]})"}});
  ticks(1);
  eng().scenes().load("Again");
  ticks(2);
  int kept = 0;
  for (auto* o : world().objects()) kept += o->name() == "Keep";
  EXPECT_EQ(kept, 2);
}

}  // namespace

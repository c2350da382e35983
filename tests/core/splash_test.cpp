/*
 * Steps a start-up screen through its physics steps under a chosen network state, and checks when
 * it shows its dialog and when it loads StartScene. The fixture sets the network before it opens
 * the scene, so the first step already finds a connection unless a test replaces the service
 * first. A table test at the end covers the address check for links.
 */
#include "core/splash.h"

#include "support/engine_fixture.h"

namespace {

class SplashTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    setNet(engine::Reachability::LocalNetwork);
    openScene(R"({"objects": [
      {"name": "Gate", "components": [{"kind": "Splash", "nointernetdialogue": "Dialog", "ad": "AdPanel"}]},
      {"name": "Dialog", "active": false}, {"name": "AdPanel"}]})",
              {{"StartScene", "", R"({"objects": [{"name": "Start"}]})"}});
    // Points into the first scene, so use it no later than the tick that loads the next one.
    splash = object("Gate").getComponent<game::Splash>();
  }
  void setNet(engine::Reachability r) {
    eng().services().network = std::make_unique<engine::FixedNetworkStatus>(r);
  }
  std::string scene() { return eng().scenes().activeName(); }
  // Keep this text equal to the component's log line: if they drift apart, the checks for 0 still
  // pass.
  int errorLines() { return eng().log().count("Error. Check internet connection!"); }

  game::Splash* splash = nullptr;
};

TEST_F(SplashTest, ConnectionAtOnceLoadsTwoSecondsAfterTheFirstStep) {
  // The first physics step is tick 1; two seconds later is tick 121.
  ticks(120);
  EXPECT_EQ(scene(), "Test");
  EXPECT_FALSE(object("Dialog").activeSelf());
  ticks(1);
  EXPECT_EQ(scene(), "StartScene");
  // Later steps find the connection too, yet a single load may come of them.
  EXPECT_EQ(eng().log().count("loaded"), 1);
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(SplashTest, CarrierDataCountsAsAConnection) {
  setNet(engine::Reachability::CarrierData);
  ticks(121);
  EXPECT_EQ(scene(), "StartScene");
}

TEST_F(SplashTest, ConnectionLostAfterOneSecondStillLoadsOnTime) {
  ticks(60);
  setNet(engine::Reachability::NotReachable);
  ticks(30);
  EXPECT_TRUE(object("Dialog").activeSelf());
  EXPECT_EQ(errorLines(), 30);  // one a physics step
  // 60 + 30 + 31 = 121, the same tick as with an unbroken connection.
  ticks(31);
  EXPECT_EQ(scene(), "StartScene");
  EXPECT_EQ(eng().log().count("loaded"), 1);
}

TEST_F(SplashTest, NoConnectionShowsTheDialogUntilOneComes) {
  setNet(engine::Reachability::NotReachable);
  // Five seconds without a connection: a two-second wait that started regardless would have loaded
  // by now.
  ticks(300);
  EXPECT_EQ(scene(), "Test");
  EXPECT_TRUE(object("Dialog").activeSelf());
  setNet(engine::Reachability::LocalNetwork);
  ticks(1);
  EXPECT_FALSE(object("Dialog").activeSelf());
  ticks(120);
  EXPECT_EQ(scene(), "StartScene");
}

TEST_F(SplashTest, NoPhysicsStepsAtTimeScaleZero) {
  eng().clock().setTimeScale(0.0f);
  setNet(engine::Reachability::NotReachable);
  ticks(10);
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(SplashTest, ButtonHandlers) {
  splash->CloseButton();
  EXPECT_FALSE(object("AdPanel").activeSelf());

  splash->Link();  // the empty address is refused, not opened
  auto* links = dynamic_cast<engine::RecordingLinkOpener*>(eng().services().links.get());
  ASSERT_NE(links, nullptr);
  EXPECT_TRUE(links->opened.empty());
  EXPECT_EQ(eng().log().countContaining("Refused to open the link"), 1);

  splash->QuitButton();
  EXPECT_TRUE(eng().services().quitRequested);
}

TEST_F(SplashTest, LoadLevelCancelsThePendingCalls) {
  ticks(30);
  EXPECT_TRUE(splash->isScheduled("LoadLevel"));
  splash->LoadLevel();
  EXPECT_FALSE(splash->isScheduled("LoadLevel"));
  // The scene change takes effect in the next tick, which is why splash could still be asked
  // above.
  ticks(1);
  EXPECT_EQ(scene(), "StartScene");
  EXPECT_EQ(eng().log().count("loaded"), 1);
}

TEST(LinkAddressTest, OnlyWebAddressesWithAHost) {
  // The scheme may be in capitals, a port takes digits alone, and a percent sign needs two hex
  // digits: %20 passes, %zz fails. An @ is refused before the path begins but allowed inside it,
  // as in /a@b.
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {{"https://example.org/app", true}, {"http://a.b", true}, {"HTTPS://X.ORG", true},
               {"", false}, {"ftp://example.org", false}, {"javascript:alert(1)", false},
               {"https://", false}, {"file:///etc/passwd", false}, {"https://a b", false},
               {"--help", false}, {"https://-rf", false},
               // What the address shows is where it goes: no user info, nothing invisible.
               {"https://example.com@evil.com/", false}, {"https://user:pw@example.com/", false},
               {"https://exa\u200bmple.com/", false}, {"https://example.com/\u00a0", false},
               {"https://example.com/<script>", false}, {"https://example.com/%zz", false},
               {"https://example.com/a%20b?q=1&r=(2)#top", true}, {"https://example.com:8080/", true},
               {"https://example.com:80x/", false}, {"https://example.com/a@b", true},
               // Bracketed IPv6 hosts.
               {"https://[::1]/", true}, {"http://[2001:db8::7]:8080/x", true}, {"https://[::1", false},
               {"https://[zz]/", false}, {"https://[]/", false}, {"https://[::1]x/", false}};
  for (const Case& c : cases) EXPECT_EQ(engine::isWebAddress(c.url), c.ok) << c.url;
}

}  // namespace

/*
 * Runs the walking player's trigger handling in a made-up level scene and checks what a touched
 * object changes: coins, level pieces, markers, the wheel and the switch to driving. Tests that
 * touch a Particle object set the static level counter first, because the same tag wins on level
 * 1, charges on level 2 and chooses an opponent on level 3. A contact is dispatched at once, but
 * payments and scene changes follow later and need ticks, at 60 a second. Coins are read back from
 * the preferences, where the counter stores its total.
 */
#include "world/player.h"

#include "core/static_variables.h"
#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "world/main_script.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace {

using game::Player;
using game::StaticVariables;

// All children start inactive, so a test can tell which ones the code under test switched on.
std::string children(int n, const std::string& extra = "") {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + R"(", "active": false)" + extra + "}";
  return out;
}

// Two Marker objects share a name and differ only in their parent, one a known country and one
// not. Hero and Driving share the Player tag, so the second is still found once the first is off.
std::string playerScene() {
  std::string levels;
  for (int k = 1; k <= 10; ++k) levels += R"({"name": "Level)" + std::to_string(k) + R"(", "children": [)" + children(14) + "]},";
  return R"({"objects": [)" + levels + R"(
    {"name": "Hero", "tag": "Player", "components": [{"kind": "Player", "_counter": "EarningText"}],
     "children": [{"name": "Model"}]},
    {"name": "Pivot", "tag": "Pivot"}, {"name": "Car", "tag": "Car"},
    {"name": "Driving", "tag": "Player", "children": [{"name": "Door"}]},
    {"name": "EarningText", "components": [{"kind": "Label"}, {"kind": "Counter", "score": "EarningText"}]},
    {"name": "Wheel", "active": false}, {"name": "Hud"},
    {"name": "Main Camera", "components": [{"kind": "AudioScript"}, {"kind": "RealCamera"},
       {"kind": "SmoothFollowCS", "enabled": false},
       {"kind": "MainScript", "spinthewheel": "Wheel", "Gameplaybuttons": "Hud"}]},
    {"name": "Markers", "children": [{"name": "m0"}, {"name": "m1"}]},
    {"name": "Canvas", "children": [)" + children(13) + R"(]},
    {"name": "Joystick", "children": [)" + children(3, R"(, "components": [{"kind": "Image"}])") + R"(]},
    {"name": "CarControls", "children": [)" + children(4, R"(, "components": [{"kind": "Image", "enabled": false}])") + R"(]},
    {"name": "India Rooster", "children": [{"name": "Marker", "tag": "Particle"}]},
    {"name": "Nowhere", "children": [{"name": "Marker", "tag": "Particle"}]},
    {"name": "Friend", "tag": "Particle"}, {"name": "Coin", "tag": "Dollar"}, {"name": "Key", "tag": "car1"},
    {"name": "Start3", "tag": "level3"}
  ]})";
}

class PlayerTest : public testing_support::EngineTest {
 protected:
  PlayerTest() { game::registerWorldKinds(engine::Registry::global()); }
  void SetUp() override {
    openScene(playerScene(), {{"GameOver", "", R"({"objects": [{"name": "Result"}]})"}});
    ticks(1);
    player = object("Hero").getComponent<Player>();
  }
  // Accepts a plain name or "Parent/Child", which tells the two Marker objects apart. With several
  // matches the last one is used. A failed ASSERT leaves only this helper, and the test itself
  // carries on.
  void touch(const std::string& path) {
    engine::GameObject* o = nullptr;
    for (auto* x : world().objects())
      if (x->name() == path.substr(path.rfind('/') + 1) &&
          (path.find('/') == std::string::npos || (x->parent() && x->parent()->name() == path.substr(0, path.find('/')))))
        o = x;
    ASSERT_NE(o, nullptr) << path;
    world().queueTrigger(object("Hero").id(), o->id());
    world().dispatchContacts();
  }
  bool on(const std::string& name) { return object(name).activeSelf(); }
  int coins() { return prefs().getInt("ToatlEarning"); }
  Player* player = nullptr;
};

TEST_F(PlayerTest, FriendPaysAndWinsTwoSecondsLater) {
  StaticVariables::LevelCounter = 1;
  touch("Friend");
  EXPECT_FALSE(on("Friend"));
  // Two seconds are 120 ticks, so the scene is checked just before and just after that point.
  ticks(119);
  EXPECT_EQ(eng().scenes().activeName(), "Test");
  ticks(2);
  EXPECT_EQ(eng().scenes().activeName(), "GameOver");
  EXPECT_EQ(prefs().getInt("LevelSuccess"), 1);
  EXPECT_EQ(coins(), 1000) << "the count cut short by the load stores what it owed";
}

TEST_F(PlayerTest, DealerChargesDetachesAndDrives) {
  StaticVariables::LevelCounter = 2;
  prefs().setInt("ToatlEarning", 400);
  touch("Friend");
  EXPECT_EQ(object("Markers").childCount(), 1u);
  EXPECT_EQ(object("m0").parent(), nullptr);
  EXPECT_TRUE(object("Level2").child(1)->activeSelf());
  ticks(31);
  // The charge is 1000 against a balance of 400. It is taken without regard to the balance, and
  // the total goes below zero.
  EXPECT_EQ(coins(), -600);
  EXPECT_FALSE(on("Hero")) << "switched to driving half a second later";
  EXPECT_FALSE(on("Joystick")) << "the scheduled switch hides the joystick object";
  auto* cam = &object("Main Camera");
  EXPECT_FALSE(cam->getComponent<game::RealCamera>()->enabled());
  EXPECT_TRUE(cam->getComponent<game::SmoothFollowCS>()->enabled());
  EXPECT_TRUE(object("CarControls").child(0)->getComponent<engine::Image>()->enabled());
}

TEST_F(PlayerTest, OpponentMarkerChoosesTheCountry) {
  StaticVariables::LevelCounter = 3;
  touch("India Rooster/Marker");
  // The name of the marker's parent serves as both the key and the stored value.
  EXPECT_EQ(prefs().getString("India Rooster"), "India Rooster");
  EXPECT_EQ(player->countryname, "India Rooster");
  EXPECT_TRUE(on("Wheel"));
  EXPECT_FALSE(on("Hud"));
}

TEST_F(PlayerTest, MarkerOutsideACountryStoresNothing) {
  StaticVariables::LevelCounter = 4;
  touch("Nowhere/Marker");
  EXPECT_FALSE(prefs().hasKey("Nowhere"));
  EXPECT_FALSE(on("Wheel"));
  EXPECT_EQ(eng().log().countContaining("is not an opponent country"), 1);
}

TEST_F(PlayerTest, CoinsKeyAndCarLevelStart) {
  touch("Coin");
  EXPECT_FALSE(on("Coin"));
  touch("Key");
  EXPECT_TRUE(object("Canvas").child(12)->activeSelf());

  StaticVariables::levelCounter1 = 5;
  // The start trigger goes by levelCounter1, a different counter from the one the Particle tests
  // set.
  touch("Start3");
  EXPECT_TRUE(eng().log().contains("levelcounter1 5"));
  for (int c : {2, 3, 5, 13}) EXPECT_TRUE(object("Level3").child(c)->activeSelf()) << c;
  EXPECT_FALSE(object("Level3").child(4)->activeSelf());
  // Long enough for both the coin count and the delayed switch to driving.
  seconds(1.1);
  EXPECT_EQ(coins(), 10);
  EXPECT_FALSE(on("Hero"));
}

TEST_F(PlayerTest, CarLevelStartDoesNothingAtElevenAndCarMode1KeepsTheJoystick) {
  // Eleven is past the last level, so the trigger must stay active and start nothing.
  StaticVariables::levelCounter1 = 11;
  touch("Start3");
  EXPECT_TRUE(on("Start3"));
  player->CarMode1();
  EXPECT_TRUE(on("Joystick"));
  EXPECT_FALSE(object("Joystick").child(0)->getComponent<engine::Image>()->enabled());
  // Model keeps its own active flag even though its parent Hero is now off, which shows that the
  // switch worked on the other Player object.
  EXPECT_TRUE(object("Model").activeSelf());
  EXPECT_FALSE(object("Door").activeSelf()) << "child 0 of the active object still tagged Player";
  EXPECT_EQ(Player::instance.get(), player) << "the instance outlives the switch-off";
}

}  // namespace

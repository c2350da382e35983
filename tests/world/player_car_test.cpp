// The car's trigger and crash, the continue offer, leaving the car, and the
// road obstacle's fall test.

#include "world/player_car.h"

#include "core/static_variables.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"
#include "engine/view/mesh_renderer.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"
#include "world/map_marker.h"
#include "world/obstruct_tree_jump_controller.h"
#include "world/player.h"
#include "world/player_death.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace {

using game::PlayerCar;
using game::PlayerDeath;

// Builds n sibling JSON objects named c0 to c(n-1), with commas only between them, so kids(0) is
// an empty list. The extra text goes in straight after the name and must therefore start with its
// own comma. The scene below calls this for several parents, so the same child names occur more
// than once.
std::string kids(int n, const std::string& extra = "") {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + "\"" + extra + "}";
  return out;
}

// Each entry ends in a comma, so the result has to be followed by another object in the list. The
// model's renderer starts disabled, which lets a test see the pickup switch it on.
std::string roosters(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names)
    out += R"({"name": ")" + n + R"(", "children": [{"name": "Model", "components": [{"kind": "MeshRenderer", "enabled": false}]}]},)";
  return out;
}

// Includes Roostercar10 although no pickup count maps to it, so that the test can prove it stays
// hidden.
const std::vector<std::string> kRoosterObjects = {"Roostercar",  "Roostercar1", "Roostercar2",  "Roostercar3",
                                                  "Roostercar4", "Roostercar5", "Roostercar6",  "Roostercar7",
                                                  "Roostercar8", "Roostercar9", "Roostercar10", "Roostercar11"};

// The defaults give a complete scene. A test breaks it on purpose by passing other markers,
// dropping the object named "2" or listing fewer rooster models. Hero and the car's Driver both
// carry the Player tag, as the switch between walking and driving looks for objects by that tag.
std::string carScene(const std::string& markers = kids(12), bool withTwo = true,
                     const std::vector<std::string>& models = kRoosterObjects) {
  return R"({"objects": [)" + roosters(models) + R"(
    {"name": "Hero", "tag": "Player", "components": [{"kind": "Player", "_counter": "EarningText"}],
     "children": [{"name": "Model"}]},
    {"name": "Car", "tag": "Car", "position": [30, 0, 5], "components": [{"kind": "PlayerCar"}],
     "children": [{"name": "Driver", "tag": "Player", "children": [{"name": "Hint"}]}]},
    {"name": "EarningText", "components": [{"kind": "Label"}, {"kind": "Counter", "score": "EarningText"}]},
    {"name": "Main Camera", "components": [{"kind": "AudioScript", "horn": "horn", "RoosterCrow1": "crow"},
       {"kind": "RealCamera"}, {"kind": "SmoothFollowCS", "enabled": false}, {"kind": "MainScript"}]},
    {"name": "Markers", "children": [)" + markers + R"(]},)" +
         (withTwo ? R"({"name": "2", "components": [{"kind": "MapMarker", "enabled": false}]},)" : "") + R"(
    {"name": "Canvas", "children": [)" + kids(13, R"(, "active": false)") + R"(]},
    {"name": "Joystick", "children": [)" + kids(3, R"(, "components": [{"kind": "Image"}])") + R"(]},
    {"name": "CarControls", "children": [)" + kids(4, R"(, "components": [{"kind": "Image", "enabled": false}])") + R"(]},
    {"name": "Offer", "components": [{"kind": "PlayerDeath", "specialoffer": "Offer/Dialog",
       "spendmoneybutton": "Offer/Dialog/SpendMoney", "watchaddbutton": "Offer/Dialog/WatchAd"}],
     "children": [{"name": "Dialog", "active": false, "children": [{"name": "SpendMoney"}, {"name": "WatchAd"}]}]},
    {"name": "Destination", "tag": "Destination"}, {"name": "Dollar 1", "tag": "Dollar"},
    {"name": "Death 1", "tag": "Death"}, {"name": "Death 2", "tag": "Death"}, {"name": "Wall", "tag": "Untagged"}
  ]})";
}

class PlayerCarTest : public testing_support::EngineTest {
 protected:
  // The kinds must be registered before open(), because the scene text names its components by
  // kind.
  PlayerCarTest() { game::registerWorldKinds(engine::Registry::global()); }
  // GameOver is supplied as a nearly empty second scene, so that ending a level has somewhere to
  // go. One tick runs before the test acts.
  void open(const std::string& scene = carScene()) {
    openScene(scene, {{"GameOver", "", R"({"objects": [{"name": "Result"}]})"}});
    ticks(1);
  }
  // Starts each test with no coins. A test that needs a balance sets this key itself before
  // calling open().
  void SetUp() override { prefs().setInt("ToatlEarning", 0); }
  // Returns null when no live object has the name, where several tests need "gone" to be an
  // ordinary answer. Of several objects with the same name, the first in world order wins.
  engine::GameObject* any(const std::string& name) {
    for (auto* o : world().objects())
      if (o->name() == name && !o->destroyed()) return o;
    return nullptr;
  }
  // Queues the contact and dispatches it at once, so the car's handler has run when this returns
  // and no physics step or real overlap is needed.
  void touch(const std::string& name) {
    world().queueTrigger(object("Car").id(), object(name).id());
    world().dispatchContacts();
  }
  void hit(const std::string& name) {
    world().queueCollision(object("Car").id(), object(name).id());
    world().dispatchContacts();
  }
  // Makes a new tagged object for every call, so repeated pickups never depend on what the handler
  // did to the previous one.
  void pickUpRooster() {
    engine::GameObject& r = world().createObject("rooster");
    r.setTag("levelsuccess");
    world().queueTrigger(object("Car").id(), r.id());
    world().dispatchContacts();
  }
  // Reads the renderer on child 0, not the active flag of the rooster itself. The named rooster
  // must exist in the scene.
  bool modelShown(const std::string& name) {
    return object(name).child(0)->getComponent<engine::MeshRenderer>()->enabled();
  }
  // Only the part after the last slash is looked up: "Offer/Dialog" searches for "Dialog". A
  // missing object counts as off, and so does one whose parent is switched off.
  bool on(const std::string& path) {
    engine::GameObject* o = any(path.substr(path.rfind('/') + 1));
    return o && o->activeInHierarchy();
  }
  bool hornPlaying() { return game::AudioScript::instance.get()->HornClickSource.get()->isPlaying(); }
  int coins() { return prefs().getInt("ToatlEarning"); }
  float timeScale() { return eng().clock().timeScale(); }
  // Error lines of the car's own components (the bare level driver of the
  // fixture reports its unset fields too).
  int errors() {
    // Counts only error lines that begin with one of the two component names; rfind with position
    // 0 tests the start of the text and nothing further along.
    int n = 0;
    for (auto& l : eng().log().lines())
      n += l.level == engine::LogLevel::Error && (l.text.rfind("PlayerCar", 0) == 0 || l.text.rfind("PlayerDeath", 0) == 0);
    return n;
  }
};

TEST(RoosterModels, ByCountAfterTheIncrement) {
  // The mapping is shifted by one and has a jump: count 1 gives the unnumbered model, 10 gives
  // Roostercar9, and 11 skips to Roostercar11. Counts 0, 12 and 13 have no model and return null.
  struct Case {
    int count;
    const char* model;
  } cases[] = {{0, nullptr},          {1, "Roostercar"},    {2, "Roostercar1"}, {6, "Roostercar5"},
               {10, "Roostercar9"},   {11, "Roostercar11"}, {12, nullptr},      {13, nullptr}};
  for (const Case& c : cases) {
    const char* got = PlayerCar::roosterModelFor(c.count);
    EXPECT_STREQ(got ? got : "none", c.model ? c.model : "none") << c.count;
  }
}

TEST_F(PlayerCarTest, RoostersShowOneByOneDetachMarkersAndEnableTheMapMarker) {
  open();
  // Collects the models expected so far, since a pickup adds one and leaves the earlier ones
  // visible. After three pickups it holds Roostercar, Roostercar1 and Roostercar2. Every rooster
  // is compared each time, so a model shown too early fails as well.
  std::vector<std::string> shown;
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    pickUpRooster();
    EXPECT_EQ(object("Car").getComponent<PlayerCar>()->count, n);
    EXPECT_EQ(object("Markers").childCount(), static_cast<size_t>(12 - n)) << "one child detached per rooster";
    // Children leave from the front: pickup 1 frees c0 and pickup 12 frees c11, which leaves
    // Markers empty.
    EXPECT_EQ(object("c" + std::to_string(n - 1)).parent(), nullptr) << "the first child became top-level";
    if (const char* m = PlayerCar::roosterModelFor(n)) shown.push_back(m);
    for (const std::string& name : kRoosterObjects) {
      bool want = std::find(shown.begin(), shown.end(), name) != shown.end();
      EXPECT_EQ(modelShown(name), want) << name;
    }
  }
  EXPECT_FALSE(modelShown("Roostercar10")) << "no count shows Roostercar10";
  EXPECT_TRUE(object("2").getComponent<game::MapMarker>()->enabled());
  EXPECT_EQ(errors(), 0);
}

TEST_F(PlayerCarTest, MissingRoosterMarkersOrMapMarkerIsAnErrorLineAndTheStepIsSkipped) {
  open(carScene("", false, {"Roostercar1"}));
  pickUpRooster();  // no "Roostercar", no child in "Markers", no "2"
  pickUpRooster();
  EXPECT_EQ(object("Car").getComponent<PlayerCar>()->count, 2);
  EXPECT_TRUE(modelShown("Roostercar1"));
  // The first pickup misses its model, a marker and the map marker, which makes three lines. The
  // second finds Roostercar1 and misses the other two, which brings the total to five.
  EXPECT_EQ(errors(), 5);
}

TEST_F(PlayerCarTest, DestinationWinsHalfASecondLaterWithNoRoosters) {
  open();
  touch("Destination");
  EXPECT_FALSE(on("Destination"));
  // Half a second is 30 ticks at 60 a second. After 29 the level is still open, and after 31 the
  // result scene has replaced it.
  ticks(29);
  EXPECT_EQ(eng().scenes().activeName(), "Test");
  ticks(2);
  EXPECT_EQ(eng().scenes().activeName(), "GameOver");
  EXPECT_EQ(prefs().getInt("LevelSuccess"), 1);
}

TEST_F(PlayerCarTest, DollarPaysTenThroughThePlayersCounter) {
  open();
  touch("Dollar 1");
  EXPECT_FALSE(on("Dollar 1"));
  // The payment is counted up over time, so the stored total is read only after the count has had
  // a second to finish.
  seconds(1.0);
  EXPECT_EQ(coins(), 10);
}

TEST_F(PlayerCarTest, CrashOffersAreDecidedByTheTotalWhenEachOpens) {
  struct Case {
    // The price is 100 and a balance of exactly 100 is enough, so 99 and 100 sit on either side of
    // the limit.
    int coins;
    bool payShown;
  } cases[] = {{99, false}, {100, true}, {250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    prefs().setInt("ToatlEarning", c.coins);
    // Opening the scene again for each case brings back the rock and a closed offer. The balance
    // is stored first, as the offer decides by it.
    open();
    hit("Death 1");
    EXPECT_FALSE(on("Death 1")) << "the rock goes";
    EXPECT_TRUE(on("Offer/Dialog"));
    // The dialog around it is showing, so this false can only come from the button having been
    // switched off itself.
    EXPECT_FALSE(on("WatchAd"));
    EXPECT_EQ(on("SpendMoney"), c.payShown);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(hornPlaying());
  }
}

TEST_F(PlayerCarTest, PaidContinueLeavesLessRunsOnAndTheNextOfferOnlyGivesUp) {
  prefs().setInt("ToatlEarning", 250);
  open();
  hit("Death 1");
  object("Offer").getComponent<PlayerDeath>()->SpendMoney();
  // 250 less the price of 100.
  EXPECT_EQ(coins(), 150);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(on("Offer/Dialog"));
  EXPECT_FALSE(hornPlaying()) << "paying stops the horn";
  hit("Death 2");
  EXPECT_TRUE(on("Offer/Dialog"));
  // The remaining 150 would still cover the price, so the button is hidden because of the earlier
  // payment and not for lack of coins.
  EXPECT_FALSE(on("SpendMoney")) << "hidden for the rest of the visit";
}

TEST_F(PlayerCarTest, CollisionWithOtherTagsDoesNothing) {
  open();
  hit("Wall");
  EXPECT_TRUE(on("Wall"));
  EXPECT_FALSE(on("Offer/Dialog"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PlayerCarTest, GivingUpEndsTheLevelWithTheTimeStillStopped) {
  prefs().setInt("ToatlEarning", 99);
  open();
  hit("Death 1");
  // Time stands still after the crash, so the change of scene must not wait on scaled time. One
  // tick is enough to see it.
  object("Offer").getComponent<PlayerDeath>()->Death();
  ticks(1);
  EXPECT_EQ(eng().scenes().activeName(), "GameOver");
  EXPECT_EQ(prefs().getInt("Gameplay2"), 2);
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(PlayerCarTest, PayingWhileACoinCountIsPausedLosesNeither) {
  prefs().setInt("ToatlEarning", 250);
  open();
  // The 10 coins are still being counted when the crash stops time, and the payment then changes
  // the total underneath that count. The end result must be 250 + 10 - 100 = 160. A count that
  // wrote back a total taken before the payment would give 260, and a lost coin would give 150.
  touch("Dollar 1");
  hit("Death 1");  // the count is held at time scale 0
  seconds(1.0);
  object("Offer").getComponent<PlayerDeath>()->SpendMoney();
  seconds(1.0);
  EXPECT_EQ(coins(), 160);
}

TEST_F(PlayerCarTest, SpendCoinsTestsItsOwnBalance) {
  // Called directly, without an offer open, so the method has to compare the balance with the
  // price by itself. At 100 it takes everything and switches on Canvas child 10; at 99 it changes
  // neither.
  struct Case {
    int coins, after;
    bool switched;
  } cases[] = {{100, 0, true}, {99, 99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    prefs().setInt("ToatlEarning", c.coins);
    open();
    object("Car").getComponent<PlayerCar>()->spendcoins();
    EXPECT_EQ(coins(), c.after);
    EXPECT_EQ(object("Canvas").child(10)->activeSelf(), c.switched);
    EXPECT_FALSE(object("Canvas").child(11)->activeSelf());
  }
}

TEST_F(PlayerCarTest, LeavingTheCarAfterEitherSwitchToDrivingBringsTheWalkerBack) {
  // The two ways into the car leave different things switched off, and carExit() has to undo both
  // without being told which one was used.
  for (bool byTrigger : {false, true}) {
    SCOPED_TRACE(byTrigger ? "CarMode" : "CarMode1");
    open();
    auto* player = object("Hero").getComponent<game::Player>();
    if (byTrigger) player->CarMode();
    else player->CarMode1();
    EXPECT_FALSE(on("Hero"));
    object("Car").getComponent<PlayerCar>()->carExit();
    EXPECT_TRUE(on("Hero"));
    // The walker reappears where the car stands, at (30, 0, 5) here, and not where it was left.
    EXPECT_EQ(object("Hero").transform().position(), object("Car").transform().position());
    // One switch hides the whole joystick object and the other only disables its images, so the
    // object and the images are checked separately.
    EXPECT_TRUE(on("Joystick"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(object("Joystick").child(i)->getComponent<engine::Image>()->enabled());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(object("CarControls").child(i)->getComponent<engine::Image>()->enabled());
    EXPECT_TRUE(object("Main Camera").getComponent<game::RealCamera>()->enabled());
    EXPECT_FALSE(object("Main Camera").getComponent<game::SmoothFollowCS>()->enabled());
    EXPECT_TRUE(object("Canvas").child(game::kCarEnterChild)->activeSelf()) << "the car can be entered again";
    EXPECT_EQ(errors(), 0);
  }
}

TEST_F(PlayerCarTest, AStalePlayerIsAnErrorLineNotACrash) {
  prefs().setInt("ToatlEarning", 250);
  open();
  // The tick after destroy() lets the removal take effect, so the calls below meet a player that
  // is gone.
  object("Hero").destroy();
  ticks(1);
  touch("Dollar 1");
  hit("Death 1");
  object("Car").getComponent<PlayerCar>()->carExit();
  EXPECT_TRUE(on("Offer/Dialog")) << "the offer still opens";
  // At least one line for each of the three actions above: the dollar, the crash and the exit.
  EXPECT_GE(errors(), 3);
}

// The obstacle watches "PickUp1": it falls only while that object is closer
// than 40 units and at a lower x.
TEST_F(PlayerCarTest, ObstacleFallsOnceWhenThePickUpIsNearAndBehind) {
  // The second case is 24 away in x and 32 in z, which is exactly 40, so the distance test has to
  // be strict. The last two are only 10 away and fail on x alone.
  struct Case {
    engine::Vec3 pickUp;  // the obstacle stands at (50, 0, 0)
    bool falls;
  } cases[] = {{{40.0f, 0.0f, 38.6f}, true},   // 39.9 away, 10 lower in x
               {{26.0f, 0.0f, 32.0f}, false},  // exactly 40 away
               {{50.0f, 0.0f, 10.0f}, false},  // same x
               {{60.0f, 0.0f, 0.0f}, false}};  // higher x
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pickUp.z << " " << c.pickUp.x);
    openScene(R"({"objects": [
      {"name": "Main Camera", "components": [{"kind": "AudioScript", "RoosterCrow1": "crow"}]},
      {"name": "PickUp1"},
      {"name": "Tree", "position": [50, 0, 0], "components": [{"kind": "BoxCollider"},
        {"kind": "Rigidbody", "isKinematic": true}, {"kind": "Obstruct_TreeJumpController"}]}]})");
    // Placed before the first tick, so the obstacle's first update already sees the pick-up in its
    // final position.
    object("PickUp1").transform().setPosition(c.pickUp);
    ticks(1);
    auto* tree = object("Tree").getComponent<game::Obstruct_TreeJumpController>();
    auto* crow = object("Main Camera").getComponent<game::AudioScript>()->RoosterCrowClcikSource.get();
    EXPECT_EQ(tree->_isLoad, c.falls);
    // While kinematic the body ignores gravity; clearing the flag is what lets it drop.
    EXPECT_EQ(object("Tree").getComponent<engine::Rigidbody>()->isKinematic(), !c.falls);
    // The pick-up stays where it is for these ticks, so a start that was not remembered would crow
    // again and push the count above one.
    ticks(30);
    EXPECT_EQ(crow->playCount(), c.falls ? 1 : 0) << "crows once";
    EXPECT_EQ(object("Tree").transform().position().y < 0.0f, c.falls) << "falls under gravity";
  }
}

}  // namespace

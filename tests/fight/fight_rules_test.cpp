// The fight's rules on small scenes: the dressing table, the opponent's
// choice, the labels, the quality levels, the damage per level, the faulty
// scene data, the player's continue, and a win and a loss in one frame.

#include "core/keys.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/view/mesh_renderer.h"
#include "fight/ads.h"
#include "fight/enemy_new_ai.h"
#include "fight/game_play_fighting.h"
#include "fight/kinds.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace {

using game::StaticVariables;

// A rooster with its bar at child 0/0/0 and a second child.
std::string rooster(const std::string& name, const std::string& tag, const std::string& components, float fill = 1.0f) {
  // B has to stay the first child, because bar() reaches the Image by taking child 0 three times.
  // The fill is pasted in as decimal text, so 0.05 arrives as 0.050000.
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [)" + components + R"(], "children": [
      {"name": "B", "children": [{"name": "Back", "children": [{"name": "Fill", "components": [
        {"kind": "Image", "fillMethod": 1, "fillAmount": )" + std::to_string(fill) + R"(}]}]}]},
      {"name": "Hit"}]})";
}

// Each name is used twice, as a field of GamePlayFighting and as a child object of Model, so the
// spelling has to match the component's fields exactly.
const char* kPieces[] = {"cap", "rightchanchan", "leftchanchan", "helmet", "helmetwithhairs", "shirt", "rightmughalshoe",
                         "rightcasualshow", "leftmughalshoe", "leftcasualshoe", "redhaar", "jewellery"};

// Builds one field per piece, such as "cap": "Model/cap", and one child per piece that starts
// inactive. A piece seen active in a test was therefore switched on by the component.
std::string controllerScene() {
  std::string fields, pieces;
  for (const char* p : kPieces) {
    fields += std::string(", \"") + p + "\": \"Model/" + p + "\"";
    pieces += std::string(pieces.empty() ? "" : ", ") + "{\"name\": \"" + p + "\", \"active\": false}";
  }
  // Opponents and positions pair up by index, E0 with P0 and so on. Hero starts at none of the
  // three positions, and each position has its own yaw, so a test can tell whether the player was
  // moved and to which one.
  return R"({"objects": [
    {"name": "Main Camera", "components": [{"kind": "AudioScript", "buttonClick": "click", "RoosterCrow1": "crow"},
      {"kind": "GamePlayFighting", "countreyroosters": ["E0", "E1", "E2"], "Positions": ["P0", "P1", "P2"],
       "Player": "Model", "earning": "Coins", "betworth": "Bet")" + fields + R"(}]},
    {"name": "Hero", "tag": "Player", "position": [9, 0, 9]},
    {"name": "Model", "components": [{"kind": "SkinnedMeshRenderer", "bones": ["Part"], "material": "steel"}],
     "children": [{"name": "Part", "components": [{"kind": "MeshRenderer", "shape": "box"}]}, )" + pieces + R"(]},
    {"name": "E0", "active": false}, {"name": "E1", "active": false}, {"name": "E2", "active": false},
    {"name": "P0", "position": [1, 0, 0]}, {"name": "P1", "position": [2, 0, 0], "rotation": [0, 45, 0]},
    {"name": "P2", "position": [3, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Coins", "components": [{"kind": "Label"}]}, {"name": "Bet", "components": [{"kind": "Label"}]},
    {"name": "Gun", "components": [{"kind": "Image"}, {"kind": "Button", "interactable": false}]},
    {"name": "Gun1", "components": [{"kind": "Image"}, {"kind": "Button"}]},
    {"name": "Gun2", "components": [{"kind": "Image"}]}]})";
}

class FightRulesTest : public testing_support::EngineTest {
 protected:
  // The kinds have to be registered before a scene is opened, since the scene text names its
  // components by kind.
  FightRulesTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());
  }
  // GameOver is the game's own scene file, so a fight that ends here runs into the real result
  // scene. The one tick after loading lets the tests read the outcome of the start straight away.
  void open(const std::string& json) {
    openScene(json, {{"GameOver", std::string(ROOSTER_SOURCE_DIR) + "/scenes/game_over.json", ""}});
    ticks(1);
  }
  game::GamePlayFighting& fight() { return *object("Main Camera").getComponent<game::GamePlayFighting>(); }
  engine::Image& bar(const std::string& rooster) {
    return *object(rooster).child(0)->child(0)->child(0)->getComponent<engine::Image>();
  }
};

TEST_F(FightRulesTest, OwnedAccessoriesAreWornAndTheLastHeadPieceWins) {
  struct Case {
    std::vector<std::pair<const char*, int>> keys;
    std::vector<std::string> shown;
  };
  // Only a stored 1 counts as owned: 2 and -1 show nothing. Of the three head pieces one at most
  // is shown, with the hairy helmet before the helmet and the helmet before the cap. Rings and
  // shoes bring a left and a right piece from a single key.
  const Case cases[] = {
      {{{"Cap", 1}, {"Helmet", 1}, {"Helmetwithhairs", 1}}, {"helmetwithhairs"}},
      {{{"Cap", 1}, {"Helmet", 1}}, {"helmet"}},
      {{{"Cap", 1}}, {"cap"}},
      {{{"Cap", 2}, {"Shirt", -1}}, {}},
      {{{"footRings", 1}, {"CasualShoes", 1}}, {"rightchanchan", "leftchanchan", "rightcasualshow", "leftcasualshoe"}},
      {{{"Mughalshoes", 1}}, {"rightmughalshoe", "leftmughalshoe"}},
      {{{"Jewellery", 1}, {"RedHaar", 1}, {"Shirt", 1}}, {"jewellery", "redhaar", "shirt"}},
  };
  for (const Case& c : cases) {
    // Stored keys outlive a scene, so without this the pieces of the case before would be worn as
    // well.
    prefs().deleteAll();
    for (auto [k, v] : c.keys) prefs().setInt(k, v);
    open(controllerScene());
    // Goes through the whole list and not just the expected pieces, so a cap left on under the
    // helmet fails too.
    for (const char* p : kPieces) {
      const bool want = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
      EXPECT_EQ(object(p).activeSelf(), want) << p << " with " << c.keys.front().first;
    }
  }
}

TEST_F(FightRulesTest, SkinFromTheChosenRoosterNumber) {
  struct Case {
    int32_t rooster;
    std::string material;
  };
  // 1 and 15 are the ends of the valid range, 0 and 16 lie just outside it. Outside, the model
  // keeps the steel of the scene and myMaterial stays empty.
  for (Case c : {Case{0, "steel"}, Case{16, "steel"}, Case{1, "Pakistan"}, Case{15, "Russian"}}) {
    StaticVariables::selectedRooster = c.rooster;
    open(controllerScene());
    // Read from the bone, so the choice has to pass through the SkinnedMeshRenderer to get here.
    EXPECT_EQ(object("Part").getComponent<engine::MeshRenderer>()->material, c.material) << c.rooster;
    EXPECT_EQ(fight().myMaterial, c.rooster >= 1 && c.rooster <= 15 ? c.material : "");
  }
}

TEST_F(FightRulesTest, ChosenOpponentsComeInAndThePlayerStandsAtTheHighestSlot) {
  open(controllerScene());
  EXPECT_FALSE(object("E0").activeSelf());
  EXPECT_EQ(object("Hero").transform().position(), (engine::Vec3{9, 0, 9})) << "no opponent chosen: it stays";

  // An opponent is chosen by storing its own key name as the string value, and an integer 1 under
  // the key marks it beaten. This sets the first and third as chosen and the second as beaten.
  prefs().setString("PakRooster", "PakRooster");
  prefs().setString("UAERooster", "UAERooster");
  prefs().setInt("AusRooster", 1);
  open(controllerScene());
  EXPECT_TRUE(object("E0").activeSelf());
  EXPECT_FALSE(object("E1").activeSelf()) << "beaten";
  EXPECT_TRUE(object("E2").activeSelf());
  // P0 and P2 are both in question; the higher index wins, and the player takes over its rotation
  // along with its position.
  EXPECT_EQ(object("Hero").transform().position(), (engine::Vec3{3, 0, 0}));
  EXPECT_NEAR(object("Hero").transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(FightRulesTest, LabelsShowTheStoredCoinsAndBetEachFrame) {
  open(controllerScene());
  // The leading space belongs to the label's text, and a key that was never stored shows as 0.
  EXPECT_EQ(object("Coins").getComponent<engine::Label>()->text, " 0");
  prefs().setInt("ToatlEarning", -5);
  prefs().setInt("Bet", 300);
  // The keys changed after the scene was opened, so one frame has to be enough for the labels to
  // follow.
  ticks(1);
  EXPECT_EQ(object("Coins").getComponent<engine::Label>()->text, " -5");
  EXPECT_EQ(object("Bet").getComponent<engine::Label>()->text, " 300");
}

TEST_F(FightRulesTest, QualityButtonsAndLevelsBeyondTheTable) {
  open(controllerScene());
  struct Case {
    void (game::GamePlayFighting::*handler)();
    int level;
  };
  // The handlers are called through member pointers on the component, so the scene needs no
  // buttons wired to them.
  for (Case c : {Case{&game::GamePlayFighting::QualityLow, 2}, Case{&game::GamePlayFighting::QualityMedium, 3},
                 Case{&game::GamePlayFighting::QualityHigh, 4}}) {
    (fight().*c.handler)();
    EXPECT_EQ(eng().services().qualityLevel, c.level);
  }
  // A level outside the table is clamped to its nearest end: 40 gives the last level and -3 gives
  // 0.
  eng().services().setQualityLevel(40);
  EXPECT_EQ(eng().services().qualityLevel, engine::Services::kQualityLevels - 1);
  eng().services().setQualityLevel(-3);
  EXPECT_EQ(eng().services().qualityLevel, 0);
}

TEST_F(FightRulesTest, StartUnlocksTheGunOnceAndTheLaterUnlockOnlyLogs) {
  open(controllerScene());
  // The test stored nothing beforehand, so this 1 was written by the component's start.
  EXPECT_EQ(prefs().getInt("Gun"), 1);
  EXPECT_TRUE(object("Gun").getComponent<engine::Button>()->interactable);
  EXPECT_FALSE(object("Gun1").getComponent<engine::Button>()->enabled());
  EXPECT_FALSE(object("Gun2").getComponent<engine::Image>()->enabled());
  EXPECT_EQ(eng().log().count("Attack1Unlock0"), 1) << "never stored reads 0";
  // Raised by hand so that the last check can show UnlockGun1 lowering it again.
  StaticVariables::isGun = true;
  fight().UnlockGun1();
  EXPECT_EQ(eng().log().count("GunUnlock"), 1);
  // Counts by substring: Attack1Unlock0 is one of the start's two lines, and GunUnlock makes the
  // third. A second run of the start's unlock would raise the number.
  EXPECT_EQ(eng().log().countContaining("Unlock"), 3) << "only the start's two lines and this one";
  EXPECT_FALSE(StaticVariables::isGun);
}

TEST(KickDamage, LandedKicksToEmptyAFullBarInSinglePrecision) {
  struct Case {
    int32_t level;
    int kicks;  // 0: a kick takes nothing
  };
  // Levels 3 to 17 bound the table of damages; 1, 2 and 18 lie outside and take nothing.
  for (Case c : {Case{3, 30}, Case{4, 61}, Case{8, 101}, Case{12, 151}, Case{17, 201}, Case{1, 0}, Case{2, 0}, Case{18, 0}}) {
    const float d = game::kickDamage(c.level);
    if (c.kicks == 0) {
      EXPECT_EQ(d, 0.0f) << c.level;
      continue;
    }
    float bar = 1.0f;
    int n = 0;
    // The bar is emptied by repeated float subtraction, not by dividing 1 by the damage, because
    // the rounding gathered over many steps can leave a tiny rest that costs one more kick. The
    // cap of 1000 ends the loop should the damage ever be too small to empty it.
    while (bar > 0.0f && n < 1000) {
      bar = std::max(0.0f, bar - d);
      ++n;
    }
    EXPECT_EQ(n, c.kicks) << c.level;
  }
  EXPECT_EQ(game::kickDamage(12), game::kickDamage(11));
  // At 1/120 a kick, level 9 falls between level 8 with its 101 kicks and level 12 with its 151.
  EXPECT_EQ(game::kickDamage(9), 1.0f / 120.0f);
}

// The two lists are pasted in as raw JSON arrays, so a case can pass one that is short or empty.
// The foot waits at x = 20, far outside the opponent's trigger of radius 0.6, and touches nothing
// until a test moves it.
std::string duelScene(const std::string& hits, const std::string& particles, float playerFill, float enemyFill) {
  return R"({"objects": [
    {"name": "Main Camera", "components": [{"kind": "AudioScript", "Roostercrow": "crow_loop"}]},
    )" + rooster("Hero", "Player", R"({"kind": "Ads", "specialoffer": "Offer", "gameplaybuttons": "Buttons",
      "watchaddbutton": "Offer/Watch", "spendmoneybutton": "Offer/Pay"})", playerFill) + R"(,
    )" + rooster("EnemyRooster", "Untagged", R"({"kind": "EnemyNewAI", "hit": )" + hits + R"(, "particles": )" + particles +
         R"(}, {"kind": "AudioSource"}, {"kind": "NavAgent", "stoppingDistance": 2},
         {"kind": "Rigidbody", "useGravity": false}, {"kind": "SphereCollider", "radius": 0.6, "center": [0, 0.5, 0], "isTrigger": true})", enemyFill) + R"(,
    {"name": "Foot", "tag": "Foot", "position": [20, 0, 0], "components": [{"kind": "SphereCollider", "radius": 0.3, "isTrigger": true}]},
    {"name": "Spark", "active": false},
    {"name": "Buttons"}, {"name": "Offer", "active": false, "children": [{"name": "Watch"}, {"name": "Pay"}]}]})";
}

TEST_F(FightRulesTest, KickWithShortHitListOrNoParticlesWritesAnErrorAndStillCounts) {
  struct Case {
    const char* hits;
    const char* particles;
    const char* error;  // null: none
  };
  const Case cases[] = {
      {R"(["a", "b", "c", "d", "e", "f"])", R"(["Spark"])", nullptr},
      {R"(["a", "b"])", R"(["Spark"])", "'hit' has 2 clips"},
      {R"(["a", "b", "c", "d", "e", "f"])", "[]", "'particles' is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits);
    // Static values outlive the scene, so each case starts by restoring them. The level is set
    // after that, or the restore could undo it.
    StaticVariables::restoreLaunchValues();
    StaticVariables::LevelCounter = 3;
    open(duelScene(c.hits, c.particles, 1.0f, 1.0f));
    // Drops the lines written while loading, so the counts below cover the kick alone.
    eng().log().clear();
    object("Foot").transform().setPosition({0, 0.5f, 0});  // into the opponent's trigger
    ticks(1);
    EXPECT_TRUE(StaticVariables::enemy1attack || bar("EnemyRooster").fillAmount() < 1.0f);
    // At level 3 one kick takes 1/30, so a full bar drops to about 0.9667, whether or not the
    // lists were complete.
    EXPECT_NEAR(bar("EnemyRooster").fillAmount(), 1.0f - 1.0f / 30.0f, 1e-6f);
    if (c.error) EXPECT_GE(eng().log().countContaining(c.error), 1);
    else EXPECT_EQ(eng().log().countContaining("EnemyNewAI"), 0);
    // The foot has to leave the trigger before it comes back, or the second move would be no new
    // entry and the unchanged bar would say nothing about the tag.
    object("Foot").transform().setPosition({20, 0, 0});
    ticks(1);
    // A foot of another tag does nothing.
    object("Foot").setTag("Untagged");
    object("Foot").transform().setPosition({0, 0.5f, 0});
    ticks(1);
    EXPECT_NEAR(bar("EnemyRooster").fillAmount(), 1.0f - 1.0f / 30.0f, 1e-6f);
  }
}

TEST_F(FightRulesTest, BothBarsEmptyTheOpponentOnlyIdles) {
  open(duelScene(R"(["a", "b", "c", "d", "e", "f"])", R"(["Spark"])", 0.0f, 0.0f));
  ticks(3);
  auto* enemy = object("EnemyRooster").getComponent<game::EnemyNewAI>();
  // Setstrings is what stores the win, so none is on its way here, although the opponent's bar is
  // empty.
  EXPECT_FALSE(enemy->isScheduled("Setstrings"));
  EXPECT_EQ(object("Hero").tag(), "Untagged") << "the player's fall runs";
}

TEST_F(FightRulesTest, PayingNeedsOneHundredCoinsAndTopsUpALowOpponent) {
  struct Case {
    int32_t coins;
    float enemyBefore, enemyAfter, playerAfter;
  };
  // At 100 coins the payment just succeeds and leaves 0. It puts the player back to half a bar and
  // lifts an opponent at 0.05 to 0.08, while one at 0.1 stays as it is. With 99 coins nothing
  // changes, neither the coins nor the bars.
  for (Case c : {Case{100, 0.05f, 0.08f, 0.5f}, Case{250, 0.1f, 0.1f, 0.5f}, Case{99, 0.05f, 0.05f, 0.0f}}) {
    prefs().setInt("ToatlEarning", c.coins);
    open(duelScene(R"(["a", "b", "c", "d", "e", "f"])", R"(["Spark"])", 0.0f, c.enemyBefore));
    auto* ads = object("Hero").getComponent<game::Ads>();
    ads->SpendMoney();
    EXPECT_NEAR(bar("EnemyRooster").fillAmount(), c.enemyAfter, 1e-6f) << c.coins;
    EXPECT_NEAR(bar("Hero").fillAmount(), c.playerAfter, 1e-6f) << c.coins;
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.coins >= 100 ? c.coins - 100 : c.coins);
  }
}

TEST_F(FightRulesTest, LifeStandsTheRoosterUpAndTheNextStepFindsItAlive) {
  open(duelScene(R"(["a", "b", "c", "d", "e", "f"])", R"(["Spark"])", 0.0f, 1.0f));
  ticks(2);
  auto* ads = object("Hero").getComponent<game::Ads>();
  // The ticks above ran with an empty bar and began the fall. Clearing what it scheduled means
  // that anything found below was scheduled after Life.
  ads->cancelScheduled();
  ads->Life();
  EXPECT_EQ(bar("Hero").fillAmount(), 0.5f);
  EXPECT_EQ(object("Hero").tag(), "Player");
  // Two more frame steps see the bar at 0.5; if they still took the rooster for fallen, the fall
  // would be scheduled anew.
  ticks(2);
  EXPECT_FALSE(ads->isScheduled("Fail"));
  EXPECT_FALSE(ads->isScheduled("specialofferdialogue"));
}

TEST_F(FightRulesTest, WinAndLossInOneFrameLeaveBothResultsToTheResultScene) {
  for (bool winFirst : {true, false}) {
    // The pass before left its results under these keys, and both orders have to start from a
    // freshly chosen opponent.
    prefs().deleteAll();
    prefs().setString("PakRooster", "PakRooster");
    open(duelScene(R"(["a", "b", "c", "d", "e", "f"])", R"(["Spark"])", 0.0f, 0.0f));
    auto* enemy = object("EnemyRooster").getComponent<game::EnemyNewAI>();
    auto* ads = object("Hero").getComponent<game::Ads>();
    if (winFirst) {
      enemy->Setstrings();
      ads->Fail();
    } else {
      ads->Fail();
      enemy->Setstrings();
    }
    // Both results are stored whichever comes first, 1 for the win and 2 for the loss; just the
    // opponent's key depends on the order.
    EXPECT_EQ(prefs().getInt(game::kLevelSuccessKey), 1);
    EXPECT_EQ(prefs().getInt(game::kTimesUpKey), 2);
    // Only the first writer finds the key chosen.
    if (winFirst) EXPECT_EQ(prefs().getInt("PakRooster"), 1);
    else EXPECT_EQ(prefs().getString("PakRooster"), "null");
    // Leaves time for the scene change and for the fail panel to finish scaling in.
    seconds(1.0);
    ASSERT_EQ(eng().scenes().activeName(), "GameOver");
    EXPECT_TRUE(object("CutSceneWin").activeSelf()) << "the win plays its cut-scene";
    EXPECT_EQ(object("LevelFail").transform().localScale(), (engine::Vec3{1, 1, 1})) << "and the fail panel scales in";
  }
}

}  // namespace

// The fight played on the game's own scene file, with no ad wrapper: kicks
// land through the foot trigger, the opponent strikes back, and the fight
// ends in the result scene with the keys it leaves.

#include <fstream>
#include <sstream>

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

// Copies the whole file through its stream buffer. A file that cannot be opened yields empty text,
// which is passed on to openScene as it is.
std::string fightScene() {
  std::ifstream in(std::string(ROOSTER_SOURCE_DIR) + "/scenes/gameplay_fighting.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FightSceneTest : public testing_support::EngineTest {
 protected:
  FightSceneTest() {
    game::registerWorldKinds(engine::Registry::global());
    game::registerFightKinds(engine::Registry::global());
  }
  // The level and the choice are stored before the scene opens, because its start already picks
  // the opponent by them. An empty `chosen` leaves the keys as they are.
  void open(int32_t level, const std::string& chosen = "PakRooster") {
    StaticVariables::LevelCounter = level;
    if (!chosen.empty()) prefs().setString(chosen, chosen);
    openScene(fightScene(), {{"GameOver", "", R"({"objects": [{"name": "Result"}]})"},
                             {"Gameplay", "", R"({"objects": [{"name": "World"}]})"}});
    ticks(2);
  }
  engine::GameObject* enemy() { return world().find("EnemyRooster"); }
  engine::GameObject& player() { return object("PlayerRooster"); }
  engine::Image& bar(engine::GameObject& rooster) { return *rooster.child(0)->child(0)->child(0)->getComponent<engine::Image>(); }
  // Invokes the button's first listener directly, so neither layout nor a tap position matters,
  // but a button that is not clickable fails the test. A failed assertion leaves just this
  // function, and the caller runs on.
  void press(const std::string& name) {
    engine::GameObject* o = world().find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* b = o->getComponent<engine::Button>();
    ASSERT_TRUE(b && b->clickable()) << name;
    b->onClick.front().invoke();
  }
  // Kicks until the opponent's bar is empty or `limit` kicks landed; the
  // kicks that landed, each seen as the landing flag rising.
  int kicksToFell(int limit) {
    seconds(2.5);  // the opponent comes within reach
    int landed = 0;
    // Three presses are allowed for each wanted kick, so the loop ends even if kicks keep missing.
    for (int press_ = 0; press_ < limit * 3 && landed < limit && bar(*enemy()).fillAmount() > 0.0f; ++press_) {
      bar(player()).setFillAmount(1.0f);  // keeps the player standing through long fights
      press("Gun");
      // A flag still raised from the kick before is not counted again. It is sampled every tick
      // because it may rise and drop within the wait.
      bool was = StaticVariables::enemy1attack;
      for (int t = 0; t < 33; ++t) {  // 0.55 s: the kick clip and a little more
        ticks(1);
        if (StaticVariables::enemy1attack && !was) ++landed;
        was = StaticVariables::enemy1attack;
      }
    }
    return landed;
  }
  std::string scene() { return eng().scenes().activeName(); }
};

TEST_F(FightSceneTest, ChosenOpponentComesInAndThePlayerStandsAtItsPosition) {
  open(3, "India Rooster");
  engine::GameObject* e = enemy();
  ASSERT_NE(e, nullptr);
  // The opponent's object has the same name in every group, so its parent tells which one came in.
  EXPECT_EQ(e->parent()->name(), "India Rooster");
  EXPECT_EQ(world().findAllWithTag("Player").size(), 1u);
  EXPECT_EQ(prefs().getInt("Gun"), 1);
  for (const char* a : {"Gun", "Attack1", "Attack2"}) EXPECT_TRUE(world().find(a)->getComponent<engine::Button>()->interactable) << a;
  // Names differ by case: Attack1 is the button that ends up usable, attack1 a separate object
  // that is switched off.
  for (const char* b : {"Gun1", "attack1", "attack22"}) {
    EXPECT_FALSE(world().find(b)->getComponent<engine::Image>()->enabled()) << b;
    EXPECT_FALSE(world().find(b)->getComponent<engine::Button>()->enabled()) << b;
  }
  for (const char* c : {"Gun2", "attack2", "attack3"}) EXPECT_FALSE(world().find(c)->getComponent<engine::Image>()->enabled()) << c;
}

TEST_F(FightSceneTest, LandedKicksToFellTheOpponentByLevel) {
  struct Case {
    int32_t level;
    int kicks;  // 0: a landed kick takes nothing
  };
  for (Case c : {Case{3, 30}, Case{4, 61}, Case{8, 101}, Case{12, 151}, Case{17, 201}, Case{1, 0}, Case{2, 0}, Case{18, 0}}) {
    SCOPED_TRACE(c.level);
    open(c.level);
    if (c.kicks == 0) {
      // These kicks land without hurting, so the loop stops at its limit of 3 and not at an empty
      // bar.
      EXPECT_EQ(kicksToFell(3), 3);
      EXPECT_EQ(bar(*enemy()).fillAmount(), 1.0f);
    } else {
      // The limit lies two above the expected count, so a fight that takes too long returns a
      // different number and is not cut off at the right one.
      EXPECT_EQ(kicksToFell(c.kicks + 2), c.kicks);
      EXPECT_LE(bar(*enemy()).fillAmount(), 0.0f);
    }
  }
}

// Kick, peck and flying kick all reach an opponent that stands within reach.
TEST_F(FightSceneTest, EveryAttackButtonLandsOnTheOpponent) {
  for (const char* button : {"Gun", "Attack1", "Attack2"}) {
    SCOPED_TRACE(button);
    open(3);
    seconds(2.5);  // the opponent comes within reach
    press(button);
    seconds(0.9);  // the longest attack clip and a little more
    EXPECT_LT(bar(*enemy()).fillAmount(), 1.0f);
  }
}

TEST_F(FightSceneTest, SpentHitEffectsAreRemoved) {
  open(3);
  // Counts active objects whose name begins with Spark; rfind from position 0 can match just at
  // the start.
  auto effects = [this] {
    int n = 0;
    for (engine::GameObject* o : world().objects())
      n += o->activeSelf() && o->name().rfind("Spark", 0) == 0 && o->getComponent<engine::MeshRenderer>();  // the originals are off
    return n;
  };
  // Twenty kicks at 1/30 leave the opponent a third of its bar, so it is still standing when the
  // effects are counted.
  ASSERT_EQ(kicksToFell(20), 20);
  EXPECT_LE(effects(), 2) << "only the last kicks' bursts are still there";
  seconds(1.0);
  EXPECT_EQ(effects(), 0);
}

TEST_F(FightSceneTest, FallenOpponentWinsFiveSecondsLaterAndCrowsOnce) {
  open(3);
  // An opponent beaten earlier, to show below that the new win leaves its key alone.
  prefs().setInt("AusRooster", 1);
  ASSERT_EQ(kicksToFell(32), 30);
  ASSERT_LE(bar(*enemy()).fillAmount(), 0.0f);
  ticks(1);
  auto* audio = object("Main Camera").getComponent<game::AudioScript>();
  engine::AudioSource* crow = audio->RoostercrowClickSource.get();
  EXPECT_EQ(crow->playCount(), 1);
  int frames = 0;
  // The scene name is checked before the crow is read, since the audio source belongs to the fight
  // scene. The 600 frames are twice the expected wait.
  while (scene() == "Test" && frames < 600) {
    ASSERT_EQ(crow->playCount(), 1) << "the crow plays once, not every frame";
    ticks(1);
    ++frames;
  }
  // The fall came during the last kick's half-second wait.
  EXPECT_GT(frames, 5 * 60 - 35);
  EXPECT_LE(frames, 5 * 60) << "the win comes 5 s after the fall";
  EXPECT_EQ(scene(), "GameOver");
  EXPECT_EQ(prefs().getInt(game::kLevelSuccessKey), 1);
  EXPECT_EQ(prefs().getInt("PakRooster"), 1);
  EXPECT_EQ(prefs().getInt("AusRooster"), 1);
  EXPECT_EQ(eng().log().countContaining("Sound clip"), 0) << "every hit clip is in the assets";
}

TEST_F(FightSceneTest, OpponentStrikesLowerThePlayersBarOnlyWithinReach) {
  open(3);
  const float before = bar(player()).fillAmount();
  // No button is pressed in this test, so a lower bar can come from the opponent alone.
  seconds(1.0);
  EXPECT_EQ(bar(player()).fillAmount(), before) << "still walking in";
  seconds(3.0);
  EXPECT_LT(bar(player()).fillAmount(), before);
}

struct LossCase {
  int32_t coins;
  bool offer;  // else the loss
};

class FightLossTest : public FightSceneTest, public testing::WithParamInterface<LossCase> {};

TEST_P(FightLossTest, FallWithoutWrapperLeadsToTheOfferOrTheLoss) {
  const LossCase c = GetParam();
  prefs().setInt("ToatlEarning", c.coins);
  open(3);
  // Emptied by hand, so the fall begins at a known tick.
  bar(player()).setFillAmount(0.0f);
  ticks(2);
  EXPECT_EQ(player().tag(), "Untagged");
  // With the two ticks above this is about 2.93 s, still short of the 3 s the fall takes; the next
  // 0.2 s goes past it.
  seconds(2.9);
  EXPECT_FALSE(object("specialoffer").activeSelf());
  EXPECT_EQ(scene(), "Test");
  seconds(0.2);
  if (c.offer) {
    EXPECT_TRUE(object("specialoffer").activeSelf());
    EXPECT_TRUE(object("SpendMoney").activeSelf());
    EXPECT_TRUE(object("Fail").activeSelf()) << "the give-up is always there";
    EXPECT_EQ(eng().clock().timeScale(), 0.0f);
    // Game time stands still here, but press() calls the listener itself and needs no tick.
    press("SpendMoney");
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.coins - 100);
    EXPECT_EQ(bar(player()).fillAmount(), 0.5f);
    EXPECT_EQ(player().tag(), "Player");
    EXPECT_EQ(eng().clock().timeScale(), 1.0f);
    // Longer than the 3 s of a fall, so a loss left over from the first one would show.
    seconds(4.0);
    EXPECT_EQ(scene(), "Test") << "the fight goes on";
  } else {
    EXPECT_EQ(scene(), "GameOver");
    EXPECT_EQ(prefs().getInt(game::kTimesUpKey), 2);
    EXPECT_EQ(prefs().getString("PakRooster"), "null");
  }
}

// The two sides of the price of 100 coins.
INSTANTIATE_TEST_SUITE_P(Coins, FightLossTest, testing::Values(LossCase{100, true}, LossCase{99, false}));

TEST_F(FightSceneTest, GiveUpAndHomeFromThePauseScreen) {
  for (const char* how : {"GameOver", "HomeButton"}) {
    SCOPED_TRACE(how);
    open(3);
    press("PauseButton");
    EXPECT_EQ(eng().clock().timeScale(), 0.0f);
    press(how);
    // The scene changes within one tick even though the pause holds the time scale at 0.
    ticks(1);
    EXPECT_EQ(scene(), std::string(how) == "GameOver" ? "GameOver" : "Gameplay");
    EXPECT_EQ(prefs().getString("PakRooster"), "null");
    // Giving up stores 3, where a lost fight stores 2; going home stores nothing, which reads as
    // 0.
    EXPECT_EQ(prefs().getInt(game::kTimesUpKey), std::string(how) == "GameOver" ? 3 : 0);
    // The pause is still in force after leaving, so time and keys are put back for the next pass.
    eng().clock().setTimeScale(1.0f);
    prefs().deleteAll();
  }
}

}  // namespace

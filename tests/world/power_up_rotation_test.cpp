/*
 * Checks that a coin pickup pays 20 once, only to an object tagged Player, and disappears even
 * when no coin counter exists. The label's name is a parameter, so one test can leave out the
 * counter the pickup looks for. The payment needs about half a second of ticks before it reaches
 * the preferences.
 */
#include "world/power_up_rotation.h"

#include "engine/scene/registry.h"
#include "support/engine_fixture.h"
#include "world/kinds.h"

namespace {

class PowerUpRotationTest : public testing_support::EngineTest {
 protected:
  PowerUpRotationTest() { game::registerWorldKinds(engine::Registry::global()); }
  void open(const std::string& counterName) {
    openScene(R"({"objects": [
      {"name": ")" + counterName + R"(", "components": [{"kind": "Label"}, {"kind": "Counter", "score": ")" + counterName + R"("}]},
      {"name": "Pickup", "components": [{"kind": "PowerUpRotation"}]},
      {"name": "Hero", "tag": "Player"}, {"name": "Dog", "tag": "Animal"}]})");
    ticks(1);
  }
  void touch(const std::string& who) {
    world().queueTrigger(object("Pickup").id(), object(who).id());
    world().dispatchContacts();
  }
  int coins() { return prefs().getInt("ToatlEarning"); }
};

TEST_F(PowerUpRotationTest, PaysTwentyOnceAndOnlyToThePlayer) {
  prefs().setInt("ToatlEarning", 5);
  open("EarningText");
  touch("Dog");
  ticks(31);
  EXPECT_TRUE(object("Pickup").activeSelf());
  EXPECT_EQ(coins(), 5);
  touch("Hero");
  EXPECT_FALSE(object("Pickup").activeSelf());
  // A second touch of the pickup, now switched off, must not pay again: 5 + 20 stays 25 and does
  // not become 45.
  touch("Hero");
  ticks(31);
  EXPECT_EQ(coins(), 25);
}

TEST_F(PowerUpRotationTest, WithoutTheCoinLabelItWritesAnErrorAndStillGoes) {
  open("SomeOtherLabel");
  touch("Hero");
  ticks(31);
  EXPECT_FALSE(object("Pickup").activeSelf());
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(eng().log().countContaining("PowerUpRotation: no coin counter"), 1);
}

}  // namespace

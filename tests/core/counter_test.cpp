/*
 * Runs a Counter frame by frame and compares two results at chosen moments: the total kept in
 * preferences and the text on the label. The fixture opens a scene where one object holds label,
 * sound and counter. Most tests then store a starting total, start a count, let time pass and read
 * both back. The total in preferences is the shared state, and code outside the counter may write
 * it while a count runs, which several tests do on purpose. The last test leaves the counter aside
 * and checks which static variables a reset keeps.
 */
#include "core/counter.h"

#include "core/coins.h"
#include "support/engine_fixture.h"

namespace {

using game::Counter;

class CounterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    openScene(R"({"objects": [
      {"name": "EarningText", "components": [
        {"kind": "Label"}, {"kind": "AudioSource", "clip": "click", "playOnWake": false},
        {"kind": "Counter", "score": "EarningText"}]}]})");
    // These pointers belong to the scene just opened, so they go stale once a test opens another
    // one.
    counter = object("EarningText").getComponent<Counter>();
    label = object("EarningText").getComponent<engine::Label>();
    sound = object("EarningText").getComponent<engine::AudioSource>();
  }
  // The key must be spelt as in the setInt calls of the tests, or this reads a different entry.
  int total() { return prefs().getInt("ToatlEarning"); }

  Counter* counter = nullptr;
  engine::Label* label = nullptr;
  engine::AudioSource* sound = nullptr;
};

// The total is stored before the scene opens, because the label takes its first text while waking.
// That text has no leading blank, unlike the later ones.
TEST_F(CounterTest, WokenLabelShowsStoredTotalWithoutBlank) {
  prefs().setInt("ToatlEarning", 250);
  openScene(R"({"objects": [{"name": "E", "components": [{"kind": "Label"}, {"kind": "Counter", "score": "E"}]}]})");
  EXPECT_EQ(object("E").getComponent<engine::Label>()->text, "250");
}

TEST_F(CounterTest, IdleLabelFollowsDirectWritesButNotDuringACount) {
  prefs().setInt("ToatlEarning", 250);
  openScene(R"({"objects": [{"name": "E", "components": [{"kind": "Label"}, {"kind": "Counter", "score": "E"}]}]})");
  auto* c = object("E").getComponent<Counter>();
  auto* l = object("E").getComponent<engine::Label>();
  ticks(1);
  EXPECT_EQ(l->text, "250") << "unchanged while the total is";
  prefs().setInt("ToatlEarning", 150);  // a paid continue
  ticks(1);
  EXPECT_EQ(l->text, " 150");
  c->Count(10);
  prefs().setInt("ToatlEarning", 50);  // a write during the count
  ticks(1);
  EXPECT_NE(l->text, " 50") << "the count owns the label while it runs";
  seconds(1.0);
  // The count adds its amount to the total it finds at its end: 50 + 10 = 60, not the 160 it was
  // heading for.
  EXPECT_EQ(l->text, " 60");
}

TEST_F(CounterTest, CountShowsOldTotalFirstThenStoresAtTheEnd) {
  prefs().setInt("ToatlEarning", 100);
  counter->Count(50);
  EXPECT_EQ(label->text, " 100");  // the first step shows the old total
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(total(), 100);
  // With the default duration the count is still running at 0.25 s and over by 0.55 s. Until then
  // the label moves but the stored total does not.
  seconds(0.25);
  EXPECT_EQ(total(), 100);
  EXPECT_NE(label->text, " 100");
  seconds(0.3);
  EXPECT_EQ(total(), 150);
  EXPECT_EQ(label->text, " 150");
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(CounterTest, EdgeCases) {
  struct Case {
    const char* name;
    int start;
    int amount;
    bool negative;
    // The sum is clamped to the int range: 2147483600 + 1000 would pass the largest int by 953.
    int stored;
    // Near 2147483600 floats lie 128 apart, so that start would be shown as 2147483648.
    bool exactStart;  // single precision cannot show totals near 2^31 exactly
  } cases[] = {
      {"count of zero writes the same total back", 40, 0, false, 40, true},
      {"taking more than the total goes below zero", 30, 100, true, -70, true},
      {"near the top the sum saturates", 2147483600, 1000, false, 2147483647, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().setInt("ToatlEarning", c.start);
    if (c.negative) counter->CountNegative(c.amount);
    else counter->Count(c.amount);
    if (c.exactStart) {
      EXPECT_EQ(label->text, " " + std::to_string(c.start));
    }
    // Longer than the default duration, so no amount is still owed when the next case sets its
    // start.
    seconds(0.6);
    EXPECT_EQ(total(), c.stored);
    EXPECT_EQ(label->text, " " + std::to_string(c.stored));
  }
}

TEST_F(CounterTest, HalfwayValuesRoundToEven) {
  // At this time scale a frame is exactly 1/64 s, so 32 frames of a 1 s
  // count reach progress one half without rounding on the way.
  eng().clock().setTimeScale(0.9375f);
  // Half of 5 is 2.5 and goes to 2, half of 7 is 3.5 and goes to 4. Rounding halves up would fail
  // the first case, cutting off the fraction the second.
  struct Case {
    int amount;
    const char* halfway;
  } cases[] = {{5, " 2"}, {7, " 4"}};
  for (const Case& c : cases) {
    prefs().setInt("ToatlEarning", 0);
    counter->duration = 1.0f;
    counter->Count(c.amount);
    ticks(32);
    EXPECT_EQ(label->text, c.halfway) << c.amount;
    // 32 + 60 frames of 1/64 s exceed the 1 s duration, so the count is finished before the next
    // case.
    seconds(1.0);
  }
}

// No frame runs between the call and the checks, so the total, the label and the sound must be
// settled when Count returns.
TEST_F(CounterTest, ZeroDurationFinishesInsideTheCall) {
  prefs().setInt("ToatlEarning", 10);
  counter->duration = 0.0f;
  counter->Count(5);
  EXPECT_EQ(total(), 15);
  EXPECT_EQ(label->text, " 15");
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(CounterTest, NegativeValuesShowMinusAfterBlank) {
  prefs().setInt("ToatlEarning", 0);
  counter->CountNegative(100);
  seconds(0.6);
  EXPECT_EQ(label->text, " -100");
}

TEST_F(CounterTest, OverlappingCountsAndDirectWritesLoseNothing) {
  prefs().setInt("ToatlEarning", 1000);
  counter->Count(10);
  ticks(6);
  counter->Count(20);  // starts from 1010: what the first still owes counts
  EXPECT_EQ(label->text, " 1010");
  ticks(6);
  game::setCoinTotal(game::coinTotal() - 100);  // a direct spend during both counts
  seconds(1.0);
  // Both counts and the spend are kept: 1000 + 10 + 20 - 100 = 930.
  EXPECT_EQ(total(), 930);
}

TEST_F(CounterTest, CountCutShortStoresWhatItOwes) {
  struct Case {
    const char* name;
    bool unloadScene;
  } cases[] = {{"object switched off", false}, {"scene unloaded", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left its object switched off, so a fresh scene and fresh pointers are
    // needed.
    SetUp();
    prefs().setInt("ToatlEarning", 500);
    counter->Count(1000);
    // Three frames are 0.05 s, far from the end, so the full 1000 is still owed when the count is
    // cut short.
    ticks(3);
    if (c.unloadScene) {
      openScene(R"({"objects": []})");
    } else {
      object("EarningText").setActive(false);
    }
    EXPECT_EQ(total(), 1500);
    seconds(1.0);
    EXPECT_EQ(total(), 1500);  // and never twice
  }
}

// A switched-off object gets no frames to count in, so the amount has to be stored within the
// call.
TEST_F(CounterTest, CountOnSwitchedOffCounterStoresAtOnce) {
  prefs().setInt("ToatlEarning", 5);
  object("EarningText").setActive(false);
  counter->Count(20);
  EXPECT_EQ(total(), 25);
}

// The count runs on scaled time: two seconds at scale 0 bring it no further, and it goes on once
// the scale is back at 1.
TEST_F(CounterTest, TimeScaleZeroHoldsTheCount) {
  prefs().setInt("ToatlEarning", 0);
  eng().clock().setTimeScale(0.0f);
  counter->Count(10);
  seconds(2.0);
  EXPECT_EQ(total(), 0);
  eng().clock().setTimeScale(1.0f);
  seconds(0.6);
  EXPECT_EQ(total(), 10);
}

TEST(StaticVariablesTest, ResetKeepsModesLevelsAndChoices) {
  using game::StaticVariables;
  // Static variables outlive a test, so launch values are restored before and after.
  StaticVariables::restoreLaunchValues();
  StaticVariables::LevelCounter = 7;
  StaticVariables::levelCounter1 = 4;
  StaticVariables::islevellocked = true;
  StaticVariables::isgameplay2 = true;
  StaticVariables::selectedRooster = 9;
  StaticVariables::soldierscount = 3;
  StaticVariables::enemy1attack = true;
  StaticVariables::reset();
  EXPECT_EQ(StaticVariables::LevelCounter, 7);
  EXPECT_EQ(StaticVariables::levelCounter1, 4);
  EXPECT_TRUE(StaticVariables::islevellocked);
  EXPECT_TRUE(StaticVariables::isgameplay2);
  EXPECT_EQ(StaticVariables::selectedRooster, 9);
  EXPECT_EQ(StaticVariables::soldierscount, 0);
  EXPECT_FALSE(StaticVariables::enemy1attack);
  StaticVariables::restoreLaunchValues();
}

}  // namespace

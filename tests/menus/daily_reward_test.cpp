/*
 * Sets the clock and the stored last claim, opens the menu, and checks whether a reward is
 * offered, how many day buttons open and what a claim pays. The offer is decided as the scene
 * opens, from the time since the claim and the stored streak, so both must be in place before
 * openAs. GetReward pays about 2 s after the press, and then also stores the new moment and
 * streak.
 */
#include "menus/daily_reward.h"

#include "menu_fixture.h"

namespace {

using engine::LocalDateTime;

// Seven day buttons, paying 10, 20, ... 70 coins.
const char* kScene = R"({"objects": [
  {"name": "Dialog", "active": false},
  {"name": "Paying", "active": false},
  {"name": "Day0", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Day1", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Day2", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Day3", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Day4", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Day5", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Day6", "components": [{"kind": "Button", "interactable": false}]},
  {"name": "Reward", "components": [{"kind": "DailyReward", "DailyRewardDilog": "Dialog", "RewardDialog": "Paying",
    "DaysButton": ["Day0", "Day1", "Day2", "Day3", "Day4", "Day5", "Day6"],
    "DayReward": [10, 20, 30, 40, 50, 60, 70]}]}
]})";

// Noon in the middle of a month, with the milliseconds left at zero; the cases measure their hours
// from here, backwards as well as forwards.
const LocalDateTime kClaim{2026, 3, 10, 12, 0, 0};

class DailyRewardTest : public menus_test::MenuTest {
 protected:
  // Stands in for an earlier claim. The flag is set to 1 because another value would offer the
  // first day whatever the date says. Parts and keys are paired by position, so both arrays must
  // keep the same order.
  void storeClaim(LocalDateTime at, int streak) {
    prefs().setInt("isFirstTime", 1);
    const int parts[] = {at.year, at.month, at.day, at.hour, at.minute, at.second};
    const char* keys[] = {"olddateyear", "olddatemonth", "olddateday", "olddatehour", "olddateminit", "olddatesec"};
    for (int i = 0; i < 6; ++i) prefs().setInt(keys[i], parts[i]);
    prefs().setInt("continuesDaysPlaying", streak);
  }
  // Goes through milliseconds so that fractions and negative hours work: 23.9997 hours is about
  // one second short of a full day.
  LocalDateTime after(double hours) {
    return engine::fromMillisecondsSinceYear1(engine::millisecondsSinceYear1(kClaim) +
                                              static_cast<int64_t>(hours * 3'600'000));
  }
  int openDays() {
    int n = 0;
    // Adds each button's flag as 0 or 1, so the sum is the number of open days.
    for (int i = 0; i < 7; ++i) n += object("Day" + std::to_string(i)).getComponent<engine::Button>()->interactable;
    return n;
  }
  // Calls the handler directly and waits just past the 2 s delay, so the coins are stored when it
  // returns.
  void claim() {
    object("Reward").getComponent<game::DailyReward>()->GetReward();
    seconds(2.1);
  }
};

// The streak is the index of the next day. With 3 stored and 30 hours gone, Day0 to Day3 open, the
// fourth reward of 40 is paid, and 4 is stored. From 48 hours on, or with a streak of 6 or more or
// below 0, it begins again with one button, 10 coins and a streak of 1. A clock set back counts by
// the size of the gap.
TEST_F(DailyRewardTest, ClockCasesDecideTheOfferAndTheDayPaid) {
  struct Case {
    const char* what;
    double hoursSinceClaim;
    int storedStreak;
    bool offered;
    int openDays;     // buttons made interactable
    int paid;         // coins of the claim
    int streakAfter;  // after the claim (or untouched when not offered)
  } cases[] = {
      {"5 hours: nothing", 5, 3, false, 0, 0, 3},
      {"just under 24 hours", 23.9997, 3, false, 0, 0, 3},
      {"exactly 24 hours: the next day", 24, 3, true, 4, 40, 4},
      {"30 hours, streak 3", 30, 3, true, 4, 40, 4},
      {"30 hours at the last button starts over", 30, 6, true, 1, 10, 1},
      {"30 hours past the last button starts over", 30, 9, true, 1, 10, 1},
      {"30 hours with a negative streak starts over", 30, -4, true, 1, 10, 1},
      {"48 hours: the streak is lost", 48, 3, true, 1, 10, 1},
      {"3 days", 72, 5, true, 1, 10, 1},
      {"clock set back 30 hours counts as a day", -30, 2, true, 3, 30, 3},
      {"clock set back 5 hours", -5, 2, false, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Coins from the case before would otherwise add to the amount expected here.
    prefs().deleteAll();
    storeClaim(kClaim, c.storedStreak);
    setClock(after(c.hoursSinceClaim));
    openAs("MainMenu", kScene);
    EXPECT_EQ(on("Dialog"), c.offered);
    EXPECT_EQ(openDays(), c.openDays);
    if (c.offered) claim();
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.paid);
    EXPECT_EQ(prefs().getInt("continuesDaysPlaying"), c.streakAfter);
    EXPECT_FALSE(on("Dialog"));
  }
}

TEST_F(DailyRewardTest, FirstRunOffersDayOneAndTheClaimStoresOneMoment) {
  // Placed so that payment falls a tenth of a second before the new year. The press comes at
  // second 57 and the stored second is 59, so the moment kept is that of the payment, with its
  // date still in 2026.
  setClock({2026, 12, 31, 23, 59, 57, 900});
  openAs("MainMenu", kScene);
  EXPECT_TRUE(on("Dialog"));
  EXPECT_EQ(openDays(), 1);
  object("Reward").getComponent<game::DailyReward>()->GetReward();
  EXPECT_TRUE(on("Paying"));
  seconds(1.9);
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 0);
  seconds(0.2);  // paid at 23:59:59.9
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 10);
  EXPECT_EQ(prefs().getInt("isFirstTime"), 1);
  EXPECT_EQ(prefs().getInt("continuesDaysPlaying"), 1);
  EXPECT_EQ(prefs().getInt("olddateyear"), 2026);
  EXPECT_EQ(prefs().getInt("olddatemonth"), 12);
  EXPECT_EQ(prefs().getInt("olddateday"), 31);
  EXPECT_EQ(prefs().getInt("olddatesec"), 59);
  EXPECT_FALSE(on("Paying"));
}

TEST_F(DailyRewardTest, ASecondPressWhileAClaimIsPendingPaysNothingMore) {
  setClock(kClaim);
  openAs("MainMenu", kScene);
  auto* reward = object("Reward").getComponent<game::DailyReward>();
  reward->GetReward();
  seconds(1.0);
  reward->GetReward();
  // Reaches 4 s after the first press. A payment started by the second press at 1 s would have
  // arrived by then and made the total 20.
  seconds(3.0);
  EXPECT_EQ(prefs().getInt("ToatlEarning"), 10);
  EXPECT_EQ(prefs().getInt("continuesDaysPlaying"), 1);
}

TEST_F(DailyRewardTest, DamagedStoreValues) {
  struct Case {
    const char* what;
    int isFirstTime, month, day;
    int coinsBefore;
    bool offeredFirstDay;
    int coinsAfter;
    bool errorLine;
  } cases[] = {
      {"31 April counts as two days or more", 1, 4, 31, 0, true, 10, true},
      {"month 0", 1, 0, 5, 0, true, 10, true},
      {"first-claim flag 7 offers the first day and becomes 1", 7, 3, 10, 0, true, 10, false},
      {"the coin sum holds at the top", 0, 3, 10, 2147483640, true, 2147483647, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().deleteAll();
    // Writes the flag as 1 itself, so the case's own flag has to be stored after this call.
    storeClaim({2026, c.month, c.day, 12, 0, 0}, 3);
    prefs().setInt("isFirstTime", c.isFirstTime);
    prefs().setInt("ToatlEarning", c.coinsBefore);
    eng().log().clear();
    // One hour after the usual claim would normally offer nothing. The offers below therefore come
    // from the impossible date or from a flag other than 1.
    setClock(after(1));
    openAs("MainMenu", kScene);
    EXPECT_EQ(on("Dialog"), c.offeredFirstDay);
    EXPECT_EQ(openDays(), 1);
    EXPECT_EQ(logged("is no valid date"), c.errorLine);
    claim();
    // In the last case 2147483640 + 10 would pass the largest 32-bit number, so the sum stops at
    // 2147483647 instead of turning negative.
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.coinsAfter);
    EXPECT_EQ(prefs().getInt("isFirstTime"), 1);
  }
}

}  // namespace

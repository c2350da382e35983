#include <cstdint>
#include <optional>
#include <string>

#include "core/coins.h"
#include "core/spin_the_wheel.h"
#include "menu_fixture.h"
#include "menus/spin_coins.h"
#include "menus/spin_wheel.h"

namespace {

using engine::LocalDateTime;

// The free wheel with four segments; the panel and both timer boxes start off.
const char* kFreeWheel = R"({"objects": [
  {"name": "Panel", "active": false, "children": [
    {"name": "Wheel"},
    {"name": "Claim", "active": false, "children": [
      {"name": "Picture", "components": [{"kind": "Image"}]},
      {"name": "Caption", "components": [{"kind": "Label"}]}]},
    {"name": "SpinButton"},
    {"name": "VideoButton", "active": false},
    {"name": "TimerBox", "active": false, "children": [{"name": "Timer", "components": [{"kind": "Label"}]}]}]},
  {"name": "TimerTextBox", "active": false, "children": [{"name": "TimerText", "components": [{"kind": "Label"}]}]},
  {"name": "Host", "components": [{"kind": "SpinWheel",
    "claimRewardDialogue": "Panel/Claim", "spin": "Panel/Wheel", "dailySpin": "Panel",
    "claimRewardImage": "Panel/Claim/Picture", "rewardText": "Panel/Claim/Caption",
    "reward": ["coin", "gear", "lock", "rooster"], "rewardstring": ["A", "B", "C", "D"],
    "animationCurves": [[[0, 0], [1, 1]]],
    "spinBtn": "Panel/SpinButton", "watchVideoBtn": "Panel/VideoButton",
    "Timer": "Panel/TimerBox/Timer", "TimerText": "TimerTextBox/TimerText"}]}
]})";

const LocalDateTime kClaim{2026, 3, 10, 12, 0, 0};
constexpr int64_t kHourMs = 3'600'000;

class SpinWheelsTest : public menus_test::MenuTest {
 protected:
  static int64_t claimMs() { return engine::millisecondsSinceYear1(kClaim); }
  static LocalDateTime at(int64_t ms) { return engine::fromMillisecondsSinceYear1(ms); }
  game::SpinWheel& wheel() { return *object("Host").getComponent<game::SpinWheel>(); }
  std::string text(const std::string& name) { return object(name).getComponent<engine::Label>()->text; }
};

// Each case runs the free-spin check with the wall clock `sinceClaimMs`
// after the stored claim, on a device whose free spin was claimed.
TEST_F(SpinWheelsTest, FreeSpinCheckClockEdges) {
  const std::string stored = std::to_string(claimMs());
  const std::string lastOf9999 =
      std::to_string(engine::millisecondsSinceYear1({9999, 12, 31, 23, 59, 59, 999}));
  struct Case {
    const char* what;
    std::optional<std::string> stored;  // nothing: never claimed
    int64_t sinceClaimMs;
    bool due;
    const char* countdown;  // after the first tick; nullptr: hidden at once
    bool errorLine;
  } cases[] = {
      {"never claimed", std::nullopt, 0, true, nullptr, false},
      {"5 hours after", stored, 5 * kHourMs, false, "19:00:00", false},
      {"one second and a millisecond short", stored, 24 * kHourMs - 1001, false, "00:00:01", false},
      {"one millisecond short is not enough", stored, 24 * kHourMs - 1, false, nullptr, false},
      {"exactly 24 hours", stored, 24 * kHourMs, true, nullptr, false},
      {"25 hours", stored, 25 * kHourMs, true, nullptr, false},
      {"clock set back 6 hours", stored, -6 * kHourMs, false, "30:00:00", false},
      {"clock set back 76 hours", stored, -76 * kHourMs, false, "100:00:00", false},
      {"the last millisecond of year 9999 is a time", lastOf9999, 0, false, "69897011:59:59", false},
      {"letters", std::string("63908740806250x"), 0, true, nullptr, true},
      {"a sign", std::string("-5"), 0, true, nullptr, true},
      {"empty", std::string(""), 0, true, nullptr, true},
      {"a space", std::string(" 63908740806250"), 0, true, nullptr, true},
      {"more digits than fit", std::string("99999999999999999999"), 0, true, nullptr, true},
      {"past year 9999", std::to_string(std::stoll(lastOf9999) + 1), 0, true, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().deleteAll();
    if (c.stored) {
      prefs().setString("dailySpinInMiliSecondsToStore", *c.stored);
      prefs().setInt("DailySpinForFirstTime", 1);
      prefs().setInt("FreeRewardRecive", 1);
    }
    openAs("MainMenu", kFreeWheel);
    eng().log().clear();
    // The check as the scheduled call runs it, on the clock just set.
    setClock(at(claimMs() + c.sinceClaimMs));
    wheel().initializeSpin();
    EXPECT_EQ(on("Panel"), c.due);
    EXPECT_EQ(prefs().getInt("FreeRewardRecive"), c.due ? 0 : 1);
    EXPECT_EQ(prefs().getInt("DailySpinForFirstTime"), 1);
    EXPECT_EQ(logged("not whole milliseconds"), c.errorLine);
    ticks(1);  // the first countdown tick
    EXPECT_EQ(on("TimerTextBox"), c.countdown != nullptr);
    if (c.countdown) {
      EXPECT_EQ(text("TimerText"), c.countdown);
    }
  }
}

TEST_F(SpinWheelsTest, CountdownShowsOneSecondLastThenStopsTheComponentsCalls) {
  prefs().setString("dailySpinInMiliSecondsToStore", std::to_string(claimMs()));
  prefs().setInt("DailySpinForFirstTime", 1);
  prefs().setInt("FreeRewardRecive", 1);
  openAs("MainMenu", kFreeWheel);
  setClock(at(claimMs() + 24 * kHourMs - 2500));
  wheel().initializeSpin();
  wheel().ShowSpin();  // the first opening: schedules a check for 1 s later
  ticks(1);
  EXPECT_EQ(text("TimerText"), "00:00:02");
  seconds(1.0);
  EXPECT_EQ(text("TimerText"), "00:00:01");
  EXPECT_EQ(text("Timer"), "00:00:01");
  seconds(1.0);
  EXPECT_FALSE(on("TimerTextBox"));
  EXPECT_EQ(text("Timer"), "00:00:01");
  // The check the opening scheduled was cancelled with the tick, so the free
  // spin waits for the next check even now that it is due.
  seconds(3.0);
  EXPECT_EQ(prefs().getInt("FreeRewardRecive"), 1);
  EXPECT_FALSE(on("TimerTextBox"));
}

TEST_F(SpinWheelsTest, FreeSpinRestsOnTheSegmentItShowsAndHoldsTheButtonsUntilTheClaim) {
  setClock(kClaim);
  openAs("MainMenu", kFreeWheel);
  seconds(1.1);
  ASSERT_TRUE(on("Panel"));
  game::SpinWheel& w = wheel();
  w.clickOnSpinbutton();
  ticks(1);
  const int turns = w.randomTime;
  ASSERT_GE(turns, 2);
  ASSERT_LE(turns, 4);
  seconds(turns + 0.9);
  EXPECT_TRUE(w.isSpinStopped);
  EXPECT_FALSE(on("Claim"));
  const int item = w.itemNumber;
  EXPECT_NEAR(game::wheelAngle(object("Wheel")), 90.0f * static_cast<float>(item), 0.01f);
  const char* captions[] = {"A", "B", "C", "D"};
  EXPECT_EQ(text("Caption"), captions[item]);
  w.clickOnSpinbutton();  // nothing until the claim: no second spin, no close
  w.clickOnCrossButton();
  EXPECT_EQ(w.itemNumber, item);
  EXPECT_TRUE(on("Panel"));
  seconds(0.2);
  EXPECT_TRUE(on("Claim"));
  w.giveReward();
  EXPECT_FALSE(w.spinning);
  EXPECT_EQ(prefs().getInt("FreeRewardRecive"), 1);
  w.clickOnCrossButton();
  EXPECT_FALSE(on("Panel"));
}

// The coin wheel on four segments, on the object that turns.
const char* kCoinWheel = R"({"objects": [
  {"name": "Wheel", "components": [{"kind": "spinCoins", "prize": [10, 20, 30, 40],
    "animationCurves": [[[0, 0], [1, 1]], [[0, 0], [0.8, 1.05], [1, 1]]],
    "BetDialogue": "Result", "prizes": "Result/Amount"}]},
  {"name": "Result", "active": false, "children": [{"name": "Amount", "components": [{"kind": "Label"}]}]}
]})";

// A spin of n turns lasts 5n seconds of which the first 0.5 are skipped; it
// pays at the stop, on the segment it rests on, and the result shows 0.3 s on.
TEST_F(SpinWheelsTest, CoinWheelPaysAtTheStopOnTheSegmentUnderThePointer) {
  struct Case {
    const char* what;
    uint64_t seed;
    int turns;
    int32_t coinsBefore;
  } cases[] = {
      {"one turn", 5, 1, 40},
      {"two turns", 6, 2, 40},
      {"the sum holds at the top", 5, 1, 2147483640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().deleteAll();
    prefs().setInt("ToatlEarning", c.coinsBefore);
    openAs("MainMenu1", kCoinWheel);
    eng().random().reseed(c.seed);
    auto& w = *object("Wheel").getComponent<game::spinCoins>();
    w.spin();
    ticks(1);
    ASSERT_EQ(w.randomTime, c.turns);
    const double turning = 5.0 * c.turns - 0.5;
    seconds(turning - 0.05);
    EXPECT_TRUE(w.spinning);
    EXPECT_EQ(prefs().getInt("ToatlEarning"), c.coinsBefore);
    seconds(0.1);
    EXPECT_FALSE(w.spinning);
    const int32_t won = w.prize[static_cast<size_t>(w.itemNumber)];
    EXPECT_EQ(prefs().getInt("ToatlEarning"), game::saturatingAdd(c.coinsBefore, won));
    EXPECT_EQ(text("Amount"), "Coins: " + std::to_string(won));
    EXPECT_NEAR(game::wheelAngle(object("Wheel")), w.anglePerItem * static_cast<float>(w.itemNumber), 0.01f);
    EXPECT_FALSE(on("Result"));
    seconds(0.3);
    EXPECT_TRUE(on("Result"));
  }
}

}  // namespace

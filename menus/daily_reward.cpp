/*
 * Decides at scene start whether a reward is due, opens the dialog and pays the claim. The path
 * runs from start() through setReward(), which opens the day buttons, then a press on GetReward(),
 * and two seconds later RewardCoins(), which pays and has SetValues() stamp the time. The store
 * carries the claim time, the streak and the first-claim mark between runs. An unclaimed reward
 * stamps nothing, so it is offered again at the next start.
 */
#include "menus/daily_reward.h"

#include <string>

#include "core/coins.h"
#include "core/local_time.h"
#include "core/scene_steps.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

namespace {
constexpr const char* kOwner = "DailyReward";
// The claim time's parts, in the order they are stored.
constexpr const char* kTimeKeys[] = {"olddateyear", "olddatemonth", "olddateday",
                                     "olddatehour", "olddateminit", "olddatesec"};
constexpr int64_t kMsPerDay = 86'400'000;
}  // namespace

void DailyReward::describe(engine::KindBuilder<DailyReward>& k) {
  k.field("DailyRewardDilog", &DailyReward::DailyRewardDilog)
      .field("RewardDialog", &DailyReward::RewardDialog)
      .field("DaysButton", &DailyReward::DaysButton)
      .field("dayCount", &DailyReward::dayCount)
      .field("DayReward", &DailyReward::DayReward)
      .method("setReward", &DailyReward::setReward)
      .method("GetReward", &DailyReward::GetReward)
      .method("RewardCoins", &DailyReward::RewardCoins)
      .method("SetValues", &DailyReward::SetValues);
}

int64_t DailyReward::wholeDaysSinceClaim(const engine::LocalDateTime& now) {
  auto& e = engine::Engine::current();
  auto& p = e.prefs();
  engine::LocalDateTime old{p.getInt(kTimeKeys[0]), p.getInt(kTimeKeys[1]), p.getInt(kTimeKeys[2]),
                            p.getInt(kTimeKeys[3]), p.getInt(kTimeKeys[4]), p.getInt(kTimeKeys[5])};
  // Checked before the subtraction, since the six parts are separate keys and need not form a
  // date.
  if (!engine::isValidDateTime(old)) {
    e.log().error(std::string(kOwner) + ": the stored claim time " + std::to_string(old.year) + "-" +
                  std::to_string(old.month) + "-" + std::to_string(old.day) + " " + std::to_string(old.hour) + ":" +
                  std::to_string(old.minute) + ":" + std::to_string(old.second) +
                  " is no valid date; counted as two or more days ago.");
    return 2;
  }
  engine::LocalDateTime whole = now;
  // The stored parts stop at seconds. With 500 ms left in, a clock set back exactly one day would
  // give 86,399,500 ms and count as zero days.
  whole.millisecond = 0;
  int64_t diff = engine::millisecondsSinceYear1(whole) - engine::millisecondsSinceYear1(old);
  if (diff < 0) diff = -diff;  // a clock set back counts like one set forward
  // Division drops the part day: a claim at 10:00:00 still gives 0 at 09:59:59 the next day, 1
  // from 10:00:00, and 2 only after 48 hours.
  return diff / kMsPerDay;
}

void DailyReward::start() {
  auto& p = engine::Engine::current().prefs();
  // The mark is set by the first payment, so until then there is no claim time to compare with.
  if (p.getInt("isFirstTime") != 1) {
    setReward();
    return;
  }
  const int64_t days = wholeDaysSinceClaim(localNow());
  if (days == 0) return;
  if (days >= 2) {
    p.setInt("continuesDaysPlaying", 0);
    setReward();
    return;
  }
  // The last day button is never paid: the streak starts over there, and a
  // streak outside the buttons (a damaged store) does the same.
  const int32_t streak = p.getInt("continuesDaysPlaying");
  // With 7 buttons, streaks 0 to 5 are kept and 6 goes back to 0. The size is cast to signed so
  // that an empty list gives -1 and resets too, instead of wrapping to a huge number.
  if (streak < 0 || streak >= static_cast<int32_t>(DaysButton.size()) - 1) p.setInt("continuesDaysPlaying", 0);
  dayCount = p.getInt("continuesDaysPlaying");
  setReward();
}

void DailyReward::setReward() {
  auto& e = engine::Engine::current();
  e.log().info(std::to_string(dayCount));
  setActiveOr(DailyRewardDilog, true, kOwner, "DailyRewardDilog");
  // Earlier days are opened along with today's: dayCount 2 makes buttons 0, 1 and 2 interactable.
  // Whichever is pressed, the payment goes by dayCount.
  for (int64_t i = 0; i <= dayCount && i < static_cast<int64_t>(DaysButton.size()); ++i)
    if (engine::Button* b = DaysButton[static_cast<size_t>(i)].get()) b->interactable = true;
}

void DailyReward::GetReward() {
  if (claimPending_) return;  // one opening of the dialog pays one claim
  claimPending_ = true;
  setActiveOr(RewardDialog, true, kOwner, "RewardDialog");
  schedule("RewardCoins", kClaimDelay);
}

void DailyReward::RewardCoins() {
  // Lowered at payment, so a later opening of the dialog can be claimed.
  claimPending_ = false;
  auto& e = engine::Engine::current();
  auto& p = e.prefs();
  if (p.getInt("isFirstTime") != 1) p.setInt("isFirstTime", 1);
  if (dayCount >= 0 && dayCount < static_cast<int32_t>(DayReward.size()))
    addCoins(DayReward[static_cast<size_t>(dayCount)]);
  else
    e.log().error(std::string(kOwner) + ": no entry " + std::to_string(dayCount) +
                  " in 'DayReward'; the claim pays no coins.");
  // Runs even when no coins were paid, so a missing entry still uses up the day and moves the
  // streak on.
  SetValues();
  setActiveOr(RewardDialog, false, kOwner, "RewardDialog");
  setActiveOr(DailyRewardDilog, false, kOwner, "DailyRewardDilog");
}

void DailyReward::SetValues() {
  // One reading for all six parts, so a claim across midnight or a new year
  // stores one moment.
  const engine::LocalDateTime now = localNow();
  const int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  auto& p = engine::Engine::current().prefs();
  for (size_t i = 0; i < 6; ++i) p.setInt(kTimeKeys[i], parts[i]);
  p.setInt("continuesDaysPlaying", saturatingAdd(p.getInt("continuesDaysPlaying"), 1));
}

}  // namespace game

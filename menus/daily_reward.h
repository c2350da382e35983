#pragma once
// The daily log-in reward: a dialog of day buttons opened when 24 hours or
// more have passed since the last claim, a claim paid 2 seconds after a day
// button is pressed, and the streak of days kept in the store.

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"

namespace game {

class DailyReward : public engine::Component {
 public:
  static void describe(engine::KindBuilder<DailyReward>& k);
  static constexpr double kClaimDelay = 2.0;  // seconds from the press to the payment

  engine::ObjectRef DailyRewardDilog;
  engine::ObjectRef RewardDialog;
  std::vector<engine::Ref<engine::Button>> DaysButton;  // in day order
  int32_t dayCount = 0;                                 // the day offered now
  std::vector<int32_t> DayReward;                       // coins per day, in day order

  void setReward();
  void GetReward();
  void RewardCoins();
  void SetValues();

  // Whole 24-hour periods between the stored claim and `now`, either way
  // round; parts that are no valid date count as 2 (with an error line).
  static int64_t wholeDaysSinceClaim(const engine::LocalDateTime& now);

 protected:
  void start() override;

 private:
  bool claimPending_ = false;
};

}  // namespace game

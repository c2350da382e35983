#include "engine/time/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/support/spy.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override {
    logSteps() = false;
    a_ = &addSpy("A");
    b_ = &addSpy("B");
    tick();
    takeEvents();
  }
  // The ticks, counted from now, at which `entry` (e.g. "A.Ping") is logged.
  std::vector<int64_t>& track(const std::string& entry) {
    auto* ticks = &seen_[entry];
    const int64_t from = eng().clock().ticks();
    actions()[entry] = [this, ticks, from](Spy&) { ticks->push_back(eng().clock().ticks() - from); };
    return *ticks;
  }
  Spy& a() { return *a_; }
  Spy& b() { return *b_; }

 private:
  Spy* a_ = nullptr;
  Spy* b_ = nullptr;
  std::map<std::string, std::vector<int64_t>> seen_;
};

struct Timing {
  const char* name;
  float scale;
  double delay, interval;  // interval 0: once
  int ticks;
  std::vector<int64_t> expected;
};

class SchedulerTimingTest : public SchedulerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(SchedulerTimingTest, CallsFallDueInGameTime) {
  const Timing& t = GetParam();
  ASSERT_TRUE(eng().clock().setTimeScale(t.scale));
  auto& ticks = track("A.Ping");
  if (t.interval > 0) a().scheduleRepeating("Ping", t.delay, t.interval);
  else a().schedule("Ping", t.delay);
  tick(t.ticks);
  EXPECT_EQ(ticks, t.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimingTest,
    ::testing::Values(Timing{"Once", 1.0f, 0.5, 0, 100, {30}},
                      Timing{"OnceWithoutDelay", 1.0f, 0.0, 0, 5, {1}},
                      Timing{"OnceAtHalfSpeed", 0.5f, 0.5, 0, 100, {60}},
                      Timing{"OnceAtDoubleSpeed", 2.0f, 0.5, 0, 100, {15}},
                      Timing{"Repeating", 1.0f, 0.1, 0.5, 100, {6, 36, 66, 96}},
                      Timing{"RepeatingEveryTick", 1.0f, 0.0, 1.0 / 60, 4, {1, 2, 3, 4}},
                      Timing{"HeldAtScaleZero", 0.0f, 0.1, 0, 100, {}},
                      Timing{"RepeatingHeldAtScaleZero", 0.0f, 0.1, 0.1, 100, {}}),
    [](const ::testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, HeldCallsGoOnWhenTimeMovesAgain) {
  auto& ticks = track("A.Ping");
  a().schedule("Ping", 0.1);
  tick(3);
  eng().clock().setTimeScale(0.0f);
  tick(50);
  eng().clock().setTimeScale(1.0f);
  tick(10);
  EXPECT_THAT(ticks, ElementsAre(56));
}

TEST_F(SchedulerTest, CallsDueAtTheSameMomentRunInTheOrderScheduled) {
  a().schedule("Pong", 1.0);
  b().schedule("Ping", 0.5);
  tick(30);  // B.Ping runs; the next two are made now for the same moment as A.Pong
  b().schedule("Pong", 0.5);
  a().schedule("Ping", 0.5);
  tick(30);
  EXPECT_THAT(events(), ElementsAre("B.Ping", "A.Pong", "B.Pong", "A.Ping"));
}

TEST_F(SchedulerTest, CallMadeByARunningCallWaitsForTheNextPass) {
  auto& pings = track("A.Ping");
  actions()["A.Pong"] = [](Spy& s) { s.schedule("Ping", 0.0); };
  a().schedule("Pong", 0.0);
  tick(3);
  EXPECT_THAT(pings, ElementsAre(2));
}

// A repeating call more often than once a frame runs once a frame; it must
// not hold back other calls that are due.
TEST_F(SchedulerTest, FastRepeatingCallDoesNotDelayOtherCalls) {
  auto& pongs = track("A.Pong");
  a().scheduleRepeating("Ping", 0.0, 0.005);
  a().schedule("Pong", 0.5);
  tick(31);
  EXPECT_THAT(pongs, ElementsAre(30));
}

TEST_F(SchedulerTest, CancelAllOrByNameAndAskWhatIsPending) {
  a().schedule("Ping", 1.0);
  a().scheduleRepeating("Pong", 1.0, 1.0);
  b().schedule("Ping", 1.0);
  EXPECT_TRUE(a().isScheduled("Ping"));
  EXPECT_TRUE(a().isScheduled("Pong"));
  EXPECT_FALSE(a().isScheduled("Add"));

  a().cancelScheduled("Ping");
  EXPECT_FALSE(a().isScheduled("Ping"));
  EXPECT_TRUE(a().isScheduled("Pong"));
  EXPECT_TRUE(b().isScheduled("Ping")) << "another component's call of the same name stays";

  a().cancelScheduled();
  EXPECT_FALSE(a().isScheduled("Pong"));
  tick(130);
  EXPECT_THAT(events(), ElementsAre("B.Ping"));
  EXPECT_FALSE(b().isScheduled("Ping")) << "a call that ran is no longer pending";
}

TEST_F(SchedulerTest, RepeatingCallIsPendingWhileItRunsUnlessItCancelsItself) {
  std::vector<bool> pending;
  actions()["A.Ping"] = [&pending](Spy& s) { pending.push_back(s.isScheduled("Ping")); };
  actions()["A.Pong"] = [&pending](Spy& s) { pending.push_back(s.isScheduled("Pong")); };
  a().scheduleRepeating("Ping", 0.0, 1.0);
  a().schedule("Pong", 0.0);
  a().scheduleRepeating("SelfCancel", 0.0, 1.0 / 60);
  tick(10);
  EXPECT_THAT(pending, ElementsAre(true, false));
  EXPECT_FALSE(a().isScheduled("SelfCancel"));
  EXPECT_THAT(events(), ElementsAre("A.Ping", "A.Pong", "A.SelfCancel"));
}

TEST_F(SchedulerTest, SwitchingOffKeepsCallsAndDestroyingDropsThem) {
  auto& pings = track("A.Ping");
  auto& pongs = track("A.Pong");
  a().scheduleRepeating("Ping", 0.0, 1.0 / 60);
  a().schedule("Pong", 0.1);
  tick();
  a().object().setActive(false);
  a().setEnabled(false);
  tick(6);
  EXPECT_EQ(pings.size(), 7u);
  EXPECT_THAT(pongs, ElementsAre(6));

  const engine::ComponentId gone = a().id();
  a().schedule("Pong", 0.1);
  actions()["A.Ping"] = [](Spy& s) { s.object().destroy(); };  // from inside its own call
  tick();
  EXPECT_EQ(world().get(gone), nullptr);
  // A new spy in the freed slot must not receive the old spy's calls.
  Spy& next = addSpy("A");
  ASSERT_EQ(next.id().index, gone.index);
  EXPECT_FALSE(next.isScheduled("Ping"));
  EXPECT_FALSE(next.isScheduled("Pong"));
  takeEvents();
  tick(20);
  EXPECT_THAT(events(), ElementsAre("A.start"));
  EXPECT_EQ(eng().world().scheduler().size(), 0u);
}

TEST_F(SchedulerTest, MethodThatCannotBeCalledByNameLogsAnError) {
  a().schedule("Nope", 0.0);
  a().scheduleRepeating("Add", 0.0, 1.0);  // takes an argument
  EXPECT_FALSE(a().isScheduled("Nope"));
  EXPECT_FALSE(a().isScheduled("Add"));
  EXPECT_EQ(log().countContaining("cannot call by name"), 2);
  EXPECT_EQ(eng().world().scheduler().size(), 0u);
}

}  // namespace
}  // namespace enginetest

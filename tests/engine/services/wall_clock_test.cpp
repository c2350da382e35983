#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "engine/services/services.h"

namespace {

using engine::LocalDateTime;

TEST(WallClock, ParsesWholeAndFractionalSecondsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    int millisecond;
  } cases[] = {
      {"2026-03-10T12:00:00", true, 0},  {"2026-12-31T23:59:59.9", true, 900}, {"2026-01-01T00:00:00.250", true, 250},
      {"2026-04-31T00:00:00", false, 0}, {"2026-02-29T00:00:00", false, 0},   {"2028-02-29T00:00:00", true, 0},
      {"2026-03-10T24:00:00", false, 0}, {"2026-03-10T12:00:00.", false, 0},  {"2026-03-10T12:00:00.1234", false, 0},
      {"2026-03-10T12:00:00Z", false, 0}, {"2026-03-10", false, 0},            {"0000-01-01T00:00:00", false, 0},
  };
  for (const Case& c : cases) {
    LocalDateTime d;
    EXPECT_EQ(engine::parseDateTime(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d.millisecond, c.millisecond) << c.text;
    }
  }
}

TEST(WallClock, MillisecondsSinceYear1RoundTripAcrossCalendarEdges) {
  EXPECT_EQ(engine::millisecondsSinceYear1({1, 1, 1, 0, 0, 0, 0}), 0);
  EXPECT_EQ(engine::millisecondsSinceYear1({1, 1, 2, 0, 0, 0, 0}), 86'400'000);
  for (LocalDateTime d : {LocalDateTime{2026, 12, 31, 23, 59, 59, 999}, LocalDateTime{2028, 2, 29, 12, 0, 0, 1},
                          LocalDateTime{9999, 12, 31, 23, 59, 59, 999}, LocalDateTime{1600, 3, 1, 0, 0, 0, 0}}) {
    LocalDateTime back = engine::fromMillisecondsSinceYear1(engine::millisecondsSinceYear1(d));
    EXPECT_EQ(engine::millisecondsSinceYear1(back), engine::millisecondsSinceYear1(d));
    EXPECT_EQ(back.year, d.year);
    EXPECT_EQ(back.day, d.day);
    EXPECT_EQ(back.millisecond, d.millisecond);
  }
  // 2026-12-31T23:59:59.999 + 1 ms is the new year.
  LocalDateTime next = engine::fromMillisecondsSinceYear1(
      engine::millisecondsSinceYear1({2026, 12, 31, 23, 59, 59, 999}) + 1);
  EXPECT_EQ(next.year, 2027);
  EXPECT_EQ(next.month, 1);
  EXPECT_EQ(next.day, 1);
  EXPECT_EQ(next.hour, 0);
}

TEST(WallClock, ScriptedClockRunsWithRealTimeNotTheTimeScale) {
  engine::Clock ticks;
  engine::ScriptedWallClock clock;
  clock.set({2026, 12, 31, 23, 59, 59, 900}, ticks);
  ticks.setTimeScale(0.0f);
  for (int i = 0; i < 6; ++i) ticks.advance();  // 0.1 s
  LocalDateTime d = clock.now();
  EXPECT_EQ(d.year, 2027);
  EXPECT_EQ(d.millisecond, 0);
}

}  // namespace

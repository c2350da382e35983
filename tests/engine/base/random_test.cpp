/*
 * Checks the random generator for two things: that a seed replays the same draws, and that ranges
 * are even and keep to their ends. The replay tests compare long mixed sequences made by one
 * helper, including those of the engine's own generator. The range tests use fixed seeds, so their
 * statistical checks give the same answer on every run.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

// Takes the generator by reference, so each call carries on where the last one ended. Mixing the
// three kinds of draw also catches one that uses up a different amount of the stream. Floats are
// kept to a thousandth: 12.3456 becomes 12345.
std::vector<int64_t> draws(Random& r, int n) {
  std::vector<int64_t> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(r.next());
    out.push_back(r.range(-50, 50));
    out.push_back(static_cast<int64_t>(r.rangeFloat(0.0f, 1000.0f) * 1000));
  }
  return out;
}

TEST(RandomTest, SeedReplaysExactlyAndSeedsDiffer) {
  Random a(42), b(42), c(43);
  auto first = draws(a, 200);
  EXPECT_EQ(first, draws(b, 200));
  EXPECT_NE(first, draws(c, 200));
  // 200 rounds have been drawn from a by now, so this shows that reseeding drops the state they
  // left.
  a.reseed(42);
  EXPECT_EQ(draws(a, 200), first);

  // A spawned generator must depend only on its parent's state, so two parents with the same seed
  // give the same child.
  Random parent(42);
  Random child = parent.spawn();
  Random again(42);
  Random childAgain = again.spawn();
  EXPECT_EQ(draws(child, 50), draws(childAgain, 50));
  EXPECT_NE(draws(parent, 50), draws(child, 50));
}

TEST(RandomTest, EnginesSharedGeneratorReplaysAfterReseeding) {
  Engine::Config quiet;
  quiet.echoLog = false;
  Engine e{std::move(quiet)};
  e.random().reseed(7);
  auto first = draws(e.random(), 100);
  e.random().reseed(7);
  EXPECT_EQ(draws(e.random(), 100), first);
}

TEST(RandomTest, RangeIsHalfOpenAndReachesEveryValue) {
  struct Case {
    int32_t lo, hi;
  };
  for (Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{INT32_MAX - 2, INT32_MAX}, Case{INT32_MIN, INT32_MIN + 3}}) {
    Random r(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      int32_t v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // Since the top is left out, the count of values is hi - lo: -3 to 3 gives the six values -3
    // to 2. With at most six values, 2000 draws miss one with practically no chance.
    EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.hi) - c.lo) << c.lo << ".." << c.hi;
  }
  Random r(1);
  // An empty or reversed range gives back its lower argument.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, -5), 5);
}

// Over a span of three quarters of 2^32 a plain modulo favours the first third
// twice over, and an unrejected multiply favours every third value.
TEST(RandomTest, RangeIsUnbiasedOverAWideSpan) {
  const int32_t lo = INT32_MIN, hi = 1 << 30;
  // Widened first, because 3 * 2^30 = 3221225472 does not fit in 32 bits.
  const int64_t span = static_cast<int64_t>(hi) - lo;
  ASSERT_EQ(span, 3LL << 30);
  Random r(99);
  const int n = 300000;
  int firstThird = 0, multipleOfThree = 0;
  for (int i = 0; i < n; ++i) {
    int64_t offset = static_cast<int64_t>(r.range(lo, hi)) - lo;
    firstThird += offset < span / 3;
    multipleOfThree += offset % 3 == 0;
  }
  // An even generator strays from 1/3 by about 0.001 over 300000 draws, while either bias would
  // give 1/2: four inputs fall on three results, so one of them comes up twice.
  EXPECT_NEAR(static_cast<double>(firstThird) / n, 1.0 / 3, 0.01);
  EXPECT_NEAR(static_cast<double>(multipleOfThree) / n, 1.0 / 3, 0.01);
}

TEST(RandomTest, SmallRangeIsEven) {
  Random r(5);
  std::map<int32_t, int> counts;
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[r.range(0, 6)];
  // Allows 500 either way around 10000. A missing value shows too, as the other five would then
  // average 12000.
  for (auto [value, count] : counts) EXPECT_NEAR(count, n / 6, n / 6 / 20) << value;
}

TEST(RandomTest, RangeFloatStaysWithinBothEnds) {
  Random r(3);
  float low = 10, high = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = r.rangeFloat(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    // The upper end itself is allowed here, unlike in the whole-number range.
    ASSERT_LE(v, 3.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The last 0.01 at each end is 1/500 of the width, so about 200 draws should land there.
  EXPECT_LT(low, -1.99f);
  EXPECT_GT(high, 2.99f);
}

}  // namespace
}  // namespace engine

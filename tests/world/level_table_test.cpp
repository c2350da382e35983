// The level table's rows agree with one another: the farm is built once
// piece by piece, markers sit with their pieces, and every level the game
// reaches has its texts.

#include "world/level_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace {

using game::carLevel;
using game::mainLevel;

// Both lookups count levels from 1, so each index runs from 1 up to and including its constant.
// Level 0 belongs with the misses below.
TEST(LevelTable, RowsCoverTheLevelsInOrderAndNothingElse) {
  for (int32_t L = 1; L <= game::kMainLevels; ++L) {
    // ASSERT stops the test here on a null row, because the lines after it dereference the result.
    ASSERT_NE(mainLevel(L), nullptr) << L;
    EXPECT_EQ(mainLevel(L)->level, L);
    EXPECT_FALSE(std::string(mainLevel(L)->objective).empty()) << L;
    EXPECT_FALSE(std::string(mainLevel(L)->help).empty()) << L;
  }
  for (int32_t n = 1; n <= game::kCarLevels; ++n) {
    ASSERT_NE(carLevel(n), nullptr) << n;
    EXPECT_EQ(carLevel(n)->level, n);
  }
  // 19 is the first level past the main table. The largest int32_t catches a lookup whose
  // arithmetic on the level wraps back into range.
  for (int32_t outside : {0, -1, 19, std::numeric_limits<int32_t>::max()}) EXPECT_EQ(mainLevel(outside), nullptr);
  // 18 is a valid main level but no car level, so the two lookups must keep separate ranges.
  for (int32_t outside : {0, 11, 18}) EXPECT_EQ(carLevel(outside), nullptr);
}

TEST(LevelTable, EveryFarmPieceIsBuiltOnceAndMarkersMarkTheirOwnPiece) {
  std::set<int> pieces;
  std::set<std::string> steps;
  std::set<int32_t> buildLevels;
  for (const auto& row : game::mainLevels())
    for (const auto& b : row.builds) {
      buildLevels.insert(row.level);
      EXPECT_TRUE(pieces.insert(b.piece).second) << "piece " << b.piece << " built twice";
      // A null step marks a piece that appears without a scheduled call. Fifteen pieces share 14
      // step names, so exactly one build has none.
      if (b.step) EXPECT_TRUE(steps.insert(b.step).second) << b.step;
      // Build marker k marks farm piece k; pieces 8 to 14 have none.
      EXPECT_EQ(b.marker, b.piece < game::kBuildMarkers && row.level != 4 ? b.piece : -1) << b.piece;
      EXPECT_EQ(game::pieceBuildLevel(b.piece), row.level);
    }
  EXPECT_EQ(pieces.size(), static_cast<size_t>(game::kFarmPieces));
  // Levels 13, 15 and 18 are absent because they build nothing; the main script opens no build
  // dialog there either.
  EXPECT_EQ(buildLevels, (std::set<int32_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17}));
  EXPECT_EQ(steps.size(), 14u) << "constructions, constructions1, Constructions2 to Constructions13";
}

// The farm at a level's start shows the pieces of the levels before it.
TEST(LevelTable, FarmLayoutByLevel) {
  struct Case {
    int32_t level;
    std::set<int> built;
  } cases[] = {{5, {8, 12, 13, 14}},
               {8, {0, 1, 8, 9, 12, 13, 14}},
               {13, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14}},
               {18, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}};
  for (const Case& c : cases) {
    std::set<int> built;
    // The comparison is strict, so a level starts without its own piece. At level 8 the pieces 0,
    // 1 and 9 from levels 5 to 7 stand, and the one level 8 builds is still missing.
    for (int p = 0; p < game::kFarmPieces; ++p)
      if (game::pieceBuildLevel(p) < c.level) built.insert(p);
    EXPECT_EQ(built, c.built) << c.level;
  }
}

TEST(LevelTable, AchievementsAreDistinctAndStartAtLevelThree) {
  std::set<int> seen;
  for (const auto& row : game::mainLevels()) {
    // A negative achievement means the level grants none.
    if (row.achievement < 0) continue;
    EXPECT_GE(row.level, 3);
    EXPECT_TRUE(seen.insert(row.achievement).second) << row.level;
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(LevelTable, CarLevelsAskForOneRoosterMoreAndSwitchChildrenTheLevelHas) {
  for (const auto& row : game::carLevels()) {
    // Level 1 asks for 2 roosters and level 10 for 11. The count is written out in the text, so a
    // changed row has to change both together.
    EXPECT_NE(std::string(row.objective).find("pickup " + std::to_string(row.level + 1) + " Roosters"),
              std::string::npos)
        << row.level;
    // Starting at -1 admits child 0, and the strict comparison rules out duplicates as well as
    // disorder.
    int last = -1;
    for (int child : row.triggerChildren) {
      EXPECT_GT(child, last) << row.level << ": ascending";
      EXPECT_LT(child, 14) << row.level << ": each car level object has 14 parts";
      last = child;
    }
  }
}

TEST(LevelTable, WinRewardFromTheBetFromLevelThree) {
  // Levels 1 and 2 pay a flat 1000 whatever the bet. From level 3 the reward is the bet plus 500,
  // so 700 gives 1200, and a sum past the int32_t range stays at the maximum.
  struct Case {
    int32_t level, bet, reward;
  } cases[] = {{1, 700, 1000}, {2, 0, 1000}, {3, 700, 1200}, {18, 0, 500},
               {5, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}};
  for (const Case& c : cases) EXPECT_EQ(game::winReward(c.level, c.bet), c.reward) << c.level << " " << c.bet;
}

}  // namespace

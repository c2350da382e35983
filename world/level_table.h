#pragma once
// Every fact of a world level in one place: the main-mode levels (by
// `LevelCounter`, 1 to 18) and the car-mode levels (by `levelCounter1`, 1 to
// 10). The level driver, the farm construction, the player's start triggers
// and the result scene all read these rows.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

enum class Spawn { Random, NotMoved, Entry };  // Entry: of `Positions2`

// One farm piece that a build level's button puts up.
struct FarmBuild {
  int piece;             // entry of `constructionprocess`, 0 to 14
  const char* step;      // the build step scheduled by name; null: at once
  double delaySeconds;   // after the button
  int marker;            // entry of `constructionechievement` switched off, or -1
  std::array<const char*, 2> signs;  // starter signs whose child 0 the step switches off
};

struct MainLevel {
  int32_t level;
  Spawn spawn;
  int spawnEntry;        // for Spawn::Entry
  float countdown;       // seconds
  const char* objective; // the objective text at the level's start
  const char* help;      // the help dialog's text
  std::vector<FarmBuild> builds;  // empty: not a build level
  int achievement;       // entry of the result scene's achievement texts, or -1
  bool buildLevel() const { return !builds.empty(); }
};

struct CarLevel {
  int32_t level;
  const char* objective;
  float countdown;                 // seconds
  std::vector<int> triggerChildren;  // children of "LevelK" its start trigger switches on
};

inline constexpr int32_t kMainLevels = 18;
inline constexpr int32_t kCarLevels = 10;
inline constexpr int kFarmPieces = 15;
inline constexpr int kBuildMarkers = 8;
inline constexpr const char* kStarterSigns[4] = {"strtcon", "strt2con", "strt3con", "strt4con"};

// Null outside the table.
const MainLevel* mainLevel(int32_t level);
const CarLevel* carLevel(int32_t level);
std::span<const MainLevel> mainLevels();
std::span<const CarLevel> carLevels();

// The level at which a farm piece is built, or 0 for none.
int32_t pieceBuildLevel(int piece);
// The coins a won level pays: 1000 below level 3, from then on the bet + 500.
int32_t winReward(int32_t level, int32_t bet);

}  // namespace game

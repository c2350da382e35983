#pragma once
// Stored keys shared between scenes, spelled as the game spells them.

#include <array>
#include <string_view>

namespace game {

// Results of the level or fight just played, read by "GameOver".
inline constexpr const char* kLevelSuccessKey = "LevelSuccess";  // 1: won
inline constexpr const char* kTimesUpKey = "TimesUp";            // 2: time up or fight lost, 3: given up
inline constexpr const char* kGameplay2Key = "Gameplay2";        // 2: a car give-up to show, 1: shown
// Saved progress of each mode.
inline constexpr const char* kUnlockedLevelsKey = "UnlockedLevels";    // main mode
inline constexpr const char* kUnlockedLevels1Key = "UnlockedLevels1";  // second main mode
inline constexpr const char* kUnlockedLevels2Key = "UnlockedLevels2";  // car mode
inline constexpr const char* kLevelsUnlockedKey = "levelsUnlocked";    // car-level buttons, at most 11
inline constexpr const char* kBetKey = "Bet";
inline constexpr const char* kCrouchKey = "Crouch";

// One per opponent country, in slot order 0 to 14. Each holds its own name
// as a string while chosen as the next opponent, "null" once the choice is
// cleared, and the integer 1 once beaten.
inline constexpr std::array<std::string_view, 15> kOpponentRoosterKeys{
    "PakRooster",   "AusRooster",     "UAERooster",      "India Rooster", "Russian Rooster",
    "UKRooster",    "USARooster",     "ChinaRooster",    "BrazilRooster", "GermanyRooster",
    "EgyptRooster", "FranceRooster",  "IranRooster",     "ItalyRooster",  "SouthKoreaRooster"};

inline bool isOpponentKey(std::string_view name) {
  for (auto k : kOpponentRoosterKeys)
    if (k == name) return true;
  return false;
}

}  // namespace game

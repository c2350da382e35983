#pragma once
// Stored keys shared between scenes, spelled as the game spells them.

#include <array>
#include <string_view>

namespace game {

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

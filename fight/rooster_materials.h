#pragma once
// The fifteen country roosters the player can fight with: the handler that
// picks each one, its stored unlock key, its rooster number
// (StaticVariables::selectedRooster) and its material under
// assets/materials. The fight dresses the player's rooster from the same
// table.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

struct CountryRooster {
  std::string_view handler;
  std::string_view key;  // 1 once owned
  int32_t number;
  std::string_view material;
};

// Only rooster 2's key ("India") differs from its handler and material.
inline constexpr std::array<CountryRooster, 15> RoosterMaterials{{
    {"Pakistan", "Pakistan", 1, "Pakistan"},
    {"Indian", "India", 2, "Indian"},
    {"USA", "USA", 3, "USA"},
    {"UAE", "UAE", 4, "UAE"},
    {"UK", "UK", 5, "UK"},
    {"Australia", "Australia", 6, "Australia"},
    {"China", "China", 7, "China"},
    {"Brazil", "Brazil", 8, "Brazil"},
    {"Germany", "Germany", 9, "Germany"},
    {"Iran", "Iran", 10, "Iran"},
    {"SouthKorea", "SouthKorea", 11, "SouthKorea"},
    {"Egypt", "Egypt", 12, "Egypt"},
    {"France", "France", 13, "France"},
    {"Italy", "Italy", 14, "Italy"},
    {"Russian", "Russian", 15, "Russian"},
}};

// The material of a rooster number, or empty outside 1 to 15.
inline std::string_view roosterMaterial(int32_t number) {
  for (const auto& r : RoosterMaterials)
    if (r.number == number) return r.material;
  return {};
}

}  // namespace game

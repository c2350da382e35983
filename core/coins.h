#pragma once
// The coin total, the game's one currency, kept in the prefs store.

#include <cstdint>
#include <limits>

#include "engine/engine.h"

namespace game {

inline constexpr const char* kCoinKey = "ToatlEarning";

// a + b, held at the ends of the 32-bit range instead of wrapping.
inline int32_t saturatingAdd(int32_t a, int64_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

inline int32_t coinTotal() { return engine::Engine::current().prefs().getInt(kCoinKey); }
inline void setCoinTotal(int32_t total) { engine::Engine::current().prefs().setInt(kCoinKey, total); }
// Adds (or with a negative amount takes away) coins straight in the store.
inline void addCoins(int64_t amount) { setCoinTotal(saturatingAdd(coinTotal(), amount)); }

}  // namespace game

#pragma once
// Uniform randomness. One shared generator, seedable so a run replays
// exactly; new generators are seeded from the shared one for the same reason.
// The algorithm (PCG32) and the range reduction are our own code, so results
// do not depend on the standard library's distributions.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }

  void reseed(uint64_t seed);
  uint32_t next();
  // Uniform integer in [lo, hi); gives lo when the range is empty.
  int32_t range(int32_t lo, int32_t hi);
  // Uniform float in [lo, hi] (both ends can occur).
  float rangeFloat(float lo, float hi);
  // A new generator whose seed is drawn from this one.
  Random spawn();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine

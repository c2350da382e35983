#include "engine/base/random.h"

namespace engine {

void Random::reseed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  next();
  state_ += seed;
  next();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int32_t Random::range(int32_t lo, int32_t hi) {
  if (hi <= lo) return lo;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  // Lemire's multiply-and-reject: unbiased without a division per draw.
  uint64_t m = static_cast<uint64_t>(next()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(next()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(lo + static_cast<int64_t>(m >> 32));
}

float Random::rangeFloat(float lo, float hi) {
  // 24 random bits over [0, 2^24] so both ends are reachable.
  float t = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

Random Random::spawn() {
  // Two statements: C++ leaves the order of two calls in one expression open.
  uint64_t high = next();
  uint64_t seed = (high << 32) | next();
  return Random(seed);
}

}  // namespace engine

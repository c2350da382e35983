#pragma once
// The one clock. It counts integer ticks; one tick is one physics step and one
// frame step of 1/60 s of real time. Scaled (game) time advances by the time
// scale each tick and is kept in integer units so that waits and scheduled
// calls due at the same moment compare exactly.

#include <cmath>
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr int kTicksPerSecond = 60;
  // Units of time per tick; seconds convert to units by rounding, so every
  // delay that is a whole number of ticks (0.1 s, 0.5 s, 2 s ...) is exact.
  static constexpr int64_t kUnitsPerTick = 1'000'000;
  static constexpr int64_t kUnitsPerSecond = kUnitsPerTick * kTicksPerSecond;
  static constexpr float kTickSeconds = 1.0f / kTicksPerSecond;

  static int64_t toUnits(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * static_cast<double>(kUnitsPerSecond)));
  }
  static double toSeconds(int64_t units) { return static_cast<double>(units) / kUnitsPerSecond; }

  // Ticks run so far.
  int64_t ticks() const { return ticks_; }

  // Game time, following the time scale.
  int64_t scaledUnits() const { return scaled_; }
  double time() const { return toSeconds(scaled_); }
  // Seconds of game time in the current frame; 0 at time scale 0.
  float deltaTime() const { return delta_; }

  // Real time, unaffected by the time scale.
  int64_t unscaledUnits() const { return ticks_ * kUnitsPerTick; }
  double unscaledTime() const { return toSeconds(unscaledUnits()); }
  float unscaledDeltaTime() const { return kTickSeconds; }

  float timeScale() const { return scale_; }
  // Negative or non-finite scales are refused (kept at the old value); the
  // new scale applies from the next tick.
  bool setTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) return false;
    scale_ = scale;
    return true;
  }

  // Starts the next tick.
  void advance() {
    ++ticks_;
    int64_t step = static_cast<int64_t>(std::llround(static_cast<double>(scale_) * kUnitsPerTick));
    scaled_ += step;
    delta_ = static_cast<float>(toSeconds(step));
  }

 private:
  int64_t ticks_ = 0;
  int64_t scaled_ = 0;
  float delta_ = 0.0f;
  float scale_ = 1.0f;
};

}  // namespace engine

/*
 * Fixes a routine's requested wait to the clock and later tells whether it is over. Each co_await
 * stores a fresh, unstamped wait, which stampHandle must stamp before ready can judge it.
 */
#include "engine/time/routine.h"

#include "engine/time/clock.h"

namespace engine {

namespace detail {
// Negative and NaN lengths become 0, which ends at the next tick.
int64_t secondsToUnits(double seconds) { return seconds > 0 ? Clock::toUnits(seconds) : 0; }
}  // namespace detail

void Routine::stampHandle(Handle h, const Clock& clock) {
  if (!h || h.done()) return;
  RoutineWait& w = h.promise().wait;
  if (w.stamped) return;
  w.stamped = true;
  w.tick = clock.ticks();
  switch (w.kind) {
    case RoutineWait::Kind::Frame: w.until = 0; break;
    // At time scale 1, 0.1 s is 6,000,000 units, or 6 ticks; at 0.5 it takes 12.
    case RoutineWait::Kind::Scaled: w.until = clock.scaledUnits() + w.length; break;
    case RoutineWait::Kind::Real: w.until = clock.unscaledUnits() + w.length; break;
  }
}

bool Routine::ready(const Clock& clock) const {
  if (!h_ || h_.done()) return false;
  const RoutineWait& w = h_.promise().wait;
  if (clock.ticks() <= w.tick) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Scaled: return clock.scaledUnits() >= w.until;
    case RoutineWait::Kind::Real: return clock.unscaledUnits() >= w.until;
  }
  return false;
}

}  // namespace engine

#include "engine/time/routine.h"

#include "engine/engine.h"

namespace engine {

namespace detail {
int64_t clockTicks() { return Engine::current().clock().ticks(); }
int64_t clockScaledUnits() { return Engine::current().clock().scaledUnits(); }
int64_t clockRealUnits() { return Engine::current().clock().unscaledUnits(); }
int64_t secondsToUnits(double seconds) { return seconds > 0 ? Clock::toUnits(seconds) : 0; }
}  // namespace detail

bool Routine::ready() const {
  if (!h_ || h_.done()) return false;
  const RoutineWait& w = h_.promise().wait;
  Clock& clock = Engine::current().clock();
  if (clock.ticks() <= w.tick) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Scaled: return clock.scaledUnits() >= w.until;
    case RoutineWait::Kind::Real: return clock.unscaledUnits() >= w.until;
  }
  return false;
}

}  // namespace engine

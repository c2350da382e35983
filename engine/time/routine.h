#pragma once
// Routines: sequences that wait and resume, written as C++20 coroutines.
//
//   Routine Counter::countTo(int amount) {
//     ...
//     co_await nextFrame();
//     co_await waitSeconds(0.1f);      // game time: stands still at time scale 0
//     co_await waitRealSeconds(2.0f);  // real time
//   }
//
// A routine is started by Component::startRoutine, which runs it up to its
// first wait inside the call. The world resumes waiting routines once per
// frame, after the scheduled calls; a routine waiting for the next frame
// never resumes in the frame it suspended in. Destroying an unfinished
// routine runs the destructors of its locals, which is how a routine can
// settle what it owes when it is cut short.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Clock;

struct RoutineWait {
  enum class Kind { Frame, Scaled, Real };
  Kind kind = Kind::Frame;
  // A wait is asked for as a length; the world that resumed the routine
  // fixes it to its own clock when the routine suspends (stamp).
  int64_t length = 0;  // time units, for time waits
  bool stamped = false;
  int64_t tick = 0;   // the tick it suspended in: no wait ends within that tick
  int64_t until = 0;  // for time waits, the scaled or real time units it waits for
};

namespace detail {
int64_t secondsToUnits(double seconds);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  // Fixes a wait just asked for to `clock`'s present; called after each resume.
  static void stampHandle(Handle h, const Clock& clock);
  // Whether the routine's wait is over at `clock`'s present.
  bool ready(const Clock& clock) const;
  Handle handle() const { return h_; }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::Frame, 0}}; }
inline detail::WaitAwaiter waitSeconds(double seconds) {
  return {{RoutineWait::Kind::Scaled, detail::secondsToUnits(seconds)}};
}
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
  return {{RoutineWait::Kind::Real, detail::secondsToUnits(seconds)}};
}

}  // namespace engine

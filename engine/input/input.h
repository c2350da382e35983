#pragma once
// Player input, reaching the loop as per-tick commands so that a play
// replays exactly: held axis values, keys released in a tick, and taps.
// The window turns its events into these commands; the headless runner's
// script does the same.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ids.h"
#include "engine/math/math.h"

namespace engine {

class Input {
 public:
  // Axis values hold until changed; unknown axes read 0. Several sources
  // (keys or the script, the on-screen joystick, the driving buttons) each
  // hold their own value; the axis reads their sum, clamped to [-1, 1].
  float axis(std::string_view name) const;
  void setAxis(const std::string& name, float value) { setAxisFrom("keys", name, value); }
  void setAxisFrom(const std::string& source, const std::string& name, float value);

  // Whether the key was released in the current tick. Key names are lower
  // case ("e", "q", "escape").
  bool keyReleased(std::string_view key) const;
  // Queues a key release for the next tick.
  void queueKeyRelease(const std::string& key) { nextKeys_.insert(key); }

  // The pointer (mouse or a touch) in canvas space, for controls that are
  // held or dragged; what is set takes effect in the next tick.
  struct Pointer {
    bool down = false;
    Vec2 position{0.0f};
  };
  void setPointer(bool down, Vec2 position) { nextPointer_ = {down, position}; }
  const Pointer& pointer() const { return pointer_; }

  // Taps queued for the next tick: on an object's button, or at a point
  // of the 1280x720 canvas space.
  // Canvas space has its origin at the bottom-left, y up (engine/ui/canvas.h).
  struct Tap {
    ObjectId object;
    bool atPoint = false;
    Vec2 point{0.0f};
  };
  void queueTap(ObjectId object) { nextTaps_.push_back({object, false, {}}); }
  void queueTapAt(Vec2 point) { nextTaps_.push_back({{}, true, point}); }

  // Moves the queued commands into the current tick.
  void beginTick();
  const std::vector<Tap>& taps() const { return taps_; }

 private:
  std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> axes_;  // source -> axis -> value
  Pointer pointer_, nextPointer_;
  std::set<std::string, std::less<>> keys_, nextKeys_;
  std::vector<Tap> taps_, nextTaps_;
};

}  // namespace engine

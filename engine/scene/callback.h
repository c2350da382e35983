#pragma once
// A callback without arguments that may belong to a component. One whose
// owner has been destroyed is dropped instead of called, so a late event
// (a rewarded ad finishing after its scene went) never reaches a component
// that is gone.

#include <functional>

#include "engine/scene/ref.h"

namespace engine {

class Callback {
 public:
  Callback() = default;
  // A free callback, with no owner to outlive.
  explicit Callback(std::function<void()> fn) : fn_(std::move(fn)) {}
  // A callback that runs only while `owner` is alive.
  Callback(Component* owner, std::function<void()> fn) : owner_(owner), owned_(true), fn_(std::move(fn)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Whether calling it would run anything.
  bool live() const { return fn_ && (!owned_ || owner_.get() != nullptr); }
  // Runs it if it is live; returns whether it ran.
  bool operator()() const {
    if (!live()) return false;
    fn_();
    return true;
  }

 private:
  Ref<Component> owner_;
  bool owned_ = false;
  std::function<void()> fn_;
};

}  // namespace engine

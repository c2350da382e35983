#pragma once
// A tappable button. A click runs the scene's bindings in order, then the
// listeners added in code, in the order they were added. Taps reach it
// through the hit test (engine/ui/tap_target.h) on the graphic of its object
// or of any descendant without a button of its own.

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/method_binding.h"

namespace engine {

// What the scene sets, and all that a copy of a button takes: the code
// listeners belong to whoever added them.
struct ButtonSettings {
  bool interactable = true;
  std::vector<MethodBinding> onClick;
};

class Button : public Component, public ButtonSettings {
 public:
  static void describe(KindBuilder<Button>& k);

  Button() = default;
  Button& operator=(const Button& other);

  void addListener(std::function<void()> listener);
  void removeAllListeners();
  size_t listenerCount() const { return listeners_.size(); }

  // Whether a click would run: interactable, and enabled on an active object.
  bool clickable() const { return interactable && isActiveAndEnabled(); }
  // Runs the bindings and listeners when clickable; returns whether it did.
  // A listener may change the listeners or switch the button off: the
  // click still runs the listeners it started with.
  bool click();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine

/*
 * Registers a button's scene fields, copies buttons and runs their clicks. A copy takes the
 * settings alone, and a click works from snapshots of both handler lists.
 */
#include "engine/ui/button.h"

#include "engine/scene/registry.h"

namespace engine {

void Button::describe(KindBuilder<Button>& k) {
  k.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

Button& Button::operator=(const Button& other) {
  // Assigning base by base leaves listeners_ out, so the target keeps the listeners it already
  // had.
  Component::operator=(other);
  ButtonSettings::operator=(other);
  return *this;
}

void Button::addListener(std::function<void()> listener) {
  // Calling an empty std::function throws, so one is dropped here rather than met in click().
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::removeAllListeners() { listeners_.clear(); }

bool Button::click() {
  if (!clickable()) return false;
  // Copies: a handler may rebind this button or add and remove listeners.
  const std::vector<MethodBinding> bindings = onClick;
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const MethodBinding& b : bindings) b.invoke();
  for (const auto& l : listeners) l();
  return true;
}

}  // namespace engine

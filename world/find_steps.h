#pragma once
// Steps on scene objects found by name: a missing object writes one error
// line naming the component and the object, and the step is skipped.

#include <initializer_list>
#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace game {

inline engine::GameObject* findOrReport(const char* owner, const std::string& name) {
  engine::GameObject* o = engine::Engine::current().world().find(name);
  if (!o)
    engine::Engine::current().log().error(std::string(owner) + ": no active object named '" + name + "'; step skipped.");
  return o;
}

template <typename T>
void setEnabledOn(engine::GameObject* o, bool on) {
  if (!o) return;
  if (T* c = o->getComponent<T>()) c->setEnabled(on);
}

inline void setChild(engine::GameObject* o, size_t index, bool on) {
  if (!o) return;
  if (engine::GameObject* c = o->child(index)) c->setActive(on);
}

// Enables or disables the image of each listed child of `o`.
inline void setChildImages(engine::GameObject* o, std::initializer_list<size_t> children, bool on) {
  if (!o) return;
  for (size_t i : children)
    if (engine::GameObject* c = o->child(i)) setEnabledOn<engine::Image>(c, on);
}

}  // namespace game

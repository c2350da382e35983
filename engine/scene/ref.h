#pragma once
// References held across frames: an id with a generation, resolved through
// the current world on every use. A reference to something destroyed (or
// never set) reads as null, so code tests it instead of dereferencing a
// dangling pointer:
//
//   if (auto* audio = AudioScript::instance.get()) audio->playButtonClickSound();

#include "engine/base/ids.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
Component* resolveComponent(ComponentId id);
GameObject* resolveObject(ObjectId id);
ComponentId idOf(const Component* c);
ObjectId idOf(const GameObject* o);
}  // namespace detail

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(detail::idOf(static_cast<const Component*>(target))) {}
  Ref& operator=(T* target) {
    id_ = detail::idOf(static_cast<const Component*>(target));
    return *this;
  }

  // The target, or null once it is destroyed.
  T* get() const { return static_cast<T*>(detail::resolveComponent(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { id_ = {}; }
  ComponentId id() const { return id_; }

 private:
  ComponentId id_{};
};

using ObjectRef = Ref<GameObject>;

template <>
class Ref<GameObject> {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(GameObject* target) : id_(detail::idOf(target)) {}
  Ref& operator=(GameObject* target) {
    id_ = detail::idOf(target);
    return *this;
  }
  GameObject* get() const { return detail::resolveObject(id_); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_{};
};

}  // namespace engine

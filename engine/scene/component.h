#pragma once
// The base of every behaviour attached to a scene object. The world calls the
// hooks below in the order written down in engine/scene/world.h; game code
// overrides the ones it needs.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/ids.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class World;
struct ComponentKind;
// Declared here so that a component's header can name its describe hook
// without pulling in the registry (engine/scene/registry.h, .cpp files only).
template <typename T>
class KindBuilder;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;

  GameObject& object() const { return *object_; }
  ComponentId id() const { return id_; }
  const ComponentKind* kind() const { return kind_; }

  bool enabled() const { return enabled_; }
  // Enabling a component on an active object that never started makes it
  // start before its next frame step.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Scheduled calls by method name (a no-argument method of this kind). They
  // follow game time, survive the object being switched off and are dropped
  // when the component is destroyed. An unknown name writes an error line.
  void schedule(std::string_view method, double delaySeconds);
  void scheduleRepeating(std::string_view method, double delaySeconds, double intervalSeconds);
  void cancelScheduled();
  void cancelScheduled(std::string_view method);
  bool isScheduled(std::string_view method) const;

  // Routines run their first part inside this call and resume between frames;
  // they stop when the object is switched off or the component destroyed.
  void startRoutine(Routine routine);
  void stopRoutines();

 protected:
  Component() = default;
  // Copies of objects copy a component's fields through the derived class's
  // assignment; the base part (ids, owner, state) never copies.
  Component& operator=(const Component&) { return *this; }

  virtual void wake() {}
  virtual void start() {}
  // Not overridden, these tell the world that the component has no such
  // step, and it is left out of that walk from then on.
  virtual void frameStep() { steps_ &= ~kFrameStep; }
  virtual void afterFrameStep() { steps_ &= ~kAfterFrameStep; }
  virtual void physicsStep() { steps_ &= ~kPhysicsStep; }
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onTrigger(GameObject& /*other*/) {}
  virtual void onCollision(GameObject& /*other*/) {}
  // `toBackground` is true when the game goes to the background.
  virtual void onBackground(bool /*toBackground*/) {}
  virtual void onDestroyed() {}

 private:
  friend class World;
  GameObject* object_ = nullptr;
  const ComponentKind* kind_ = nullptr;
  ComponentId id_{};
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  static constexpr uint8_t kFrameStep = 1, kAfterFrameStep = 2, kPhysicsStep = 4;
  uint8_t steps_ = kFrameStep | kAfterFrameStep | kPhysicsStep;  // the steps it may have
  // Whether onEnabled was the last notification sent; keeps enable and
  // disable notifications paired.
  bool notifiedEnabled_ = false;
};

}  // namespace engine

#pragma once
// The world: every live scene object and component, and the walks that call
// their hooks. Engine::tick (engine/engine.h) runs the walks in the one
// lifecycle order of the game:
//
//   wake        when an object is first active in the hierarchy (for a loaded
//               scene: every component wakes before any starts), then the
//               enabled notification if the component is enabled
//   start       once, before the component's first physics or frame step;
//               a component enabled for the first time starts then
//   physics     each physics step, for started, enabled components of active
//               objects; trigger and collision events are collected during
//               the step and dispatched after it
//   frame       each frame, the same components
//   scheduled   calls by method name that fall due, in order
//   routines    waiting routines whose wait is over
//   after-frame each frame, after the above
//   flush       objects marked destroyed are disabled, notified and freed
//
// Nothing changes the structure mid-walk: walks take a snapshot of the
// component list, destruction only marks, and the flush frees at frame end.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/ids.h"
#include "engine/base/log.h"
#include "engine/time/clock.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine; null when none runs.
  static World* current();

  // The clock and the log this world's components run on and write to.
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Log& log() { return log_; }
  // Folder of pictures, clips and animator files.
  const std::string& assetDir() const { return assetDir_; }
  void setAssetDir(std::string dir) { assetDir_ = std::move(dir); }

  // Systems of the layers above this one (input, sound output, physics,
  // services), lent by their owner so that components reach them through
  // their object's world. Keyed by type: this layer names none of them.
  template <typename T>
  void lend(T* system) {
    for (auto& [type, lent] : systems_)
      if (type == typeid(T)) {
        lent = system;
        return;
      }
    systems_.emplace_back(typeid(T), system);
  }
  // Null when nobody lent one.
  template <typename T>
  T* system() const {
    // A handful of systems: a scan beats hashing the type's name, and
    // colliders ask on every switch-off.
    for (const auto& [type, lent] : systems_)
      if (type == typeid(T)) return static_cast<T*>(lent);
    return nullptr;
  }
  // One that must be there: a world without it is a programmer error.
  template <typename T>
  T& use() const {
    T* s = system<T>();
    if (!s) missingSystem(typeid(T).name());
    return *s;
  }

  // A new empty object, active, at the top level (or under `parent`), in the
  // scene being loaded or else the active scene.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of `original` with its children and components (fields copied
  // as they are), placed at `position` with `rotation` at the top level.
  GameObject& copyObject(const GameObject& original, Vec3 position, Quat rotation);

  // Null when the id is stale or its object marked destroyed.
  GameObject* get(ObjectId id) const;
  Component* get(ComponentId id) const;

  // Finds among active objects only.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Every live component of a kind on active objects.
  template <typename T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (Component* c : membersOf(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }))
      if (live(*c) && c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
    return out;
  }

  // Adds a component of a registered kind; on an active object it wakes (and
  // is notified enabled) at once.
  Component& addComponent(GameObject& object, const ComponentKind& kind);
  template <typename T>
  T& addComponent(GameObject& object) {
    return static_cast<T&>(addComponent(object, registeredKind(typeid(T))));
  }

  // Walks, in the order Engine::tick calls them.
  void runStarts();
  void runPhysicsSteps();
  void runFrameSteps(int64_t scaledNow);
  void runRoutines();
  void runAfterFrameSteps();
  void flush();
  void notifyBackground(bool toBackground);
  // Trigger and collision events: queued during the physics step and
  // dispatched after it, to the components of both objects. Events whose
  // objects are switched off or destroyed by then are dropped.
  void queueTrigger(ObjectId a, ObjectId b);
  void queueCollision(ObjectId a, ObjectId b);
  void dispatchContacts();

  Scheduler& scheduler() { return scheduler_; }

  // Objects whose transform was set (or that changed parent) since the last
  // take, each once, while someone tracks them (the physics world, which
  // then looks at those alone instead of every collider each step).
  void trackMoves(bool on);
  void noteMoved(GameObject& o);
  std::vector<GameObject*> takeMovedObjects();

  // Scenes: objects belong to the scene handle that was current when they
  // were made. Handle 0 holds objects kept across loads.
  static constexpr int kKeptScene = 0;
  int currentScene() const { return currentScene_; }
  int beginScene();  // a new handle, current from now on
  void setCurrentScene(int scene) { currentScene_ = scene; }
  // Marks every object of `scene` destroyed (kept objects stay).
  void destroyScene(int scene);
  // Staging: objects made while staging are invisible to finds and not
  // woken until `commitStaged`; `discardStaged` frees them without hooks.
  void beginStaging();
  void commitStaged();
  void discardStaged();

  size_t objectCount() const { return objectsInOrder_.size(); }
  size_t componentCount() const { return order_.size(); }
  const std::vector<GameObject*>& objects() const { return objectsInOrder_; }

 private:
  friend class GameObject;
  friend class Component;

  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
    // Where the entries of routines_ started through this slot are, so that
    // stopping one component's routines is not a pass over every routine.
    // Rebuilt when a sweep moves the entries.
    std::vector<uint32_t> routineEntries;
  };
  struct RoutineEntry {
    ComponentId owner;
    Routine routine;
    bool stopped = false;
  };
  struct Contact {
    ObjectId a, b;
    bool trigger;
  };

  // The components of one C++ type (and its subclasses) in creation order,
  // kept from the first find on as components come and go, so a find costs
  // the kind's own count, not the world's.
  struct KindList {
    std::type_index type;
    bool (*matches)(const Component*);
    std::vector<Component*> members;
  };
  const std::vector<Component*>& membersOf(std::type_index type, bool (*matches)(const Component*)) const;
  // Drops the components that `gone` picks from every list but order_.
  template <typename Gone>
  void dropComponents(Gone gone);
  // The one walk of every step and notice: `hook` on each live, enabled
  // component of `list`, in its order; `step` names the step (0 for a
  // notice), which only started components get and whose absence drops a
  // component from `list`.
  template <typename Hook>
  void walk(std::vector<Component*>& list, uint8_t step, Hook hook);

  [[noreturn]] static void missingSystem(const char* type);
  // The kind the global registry holds for `type`; a type never registered
  // is a programmer error.
  static const ComponentKind& registeredKind(std::type_index type);
  static bool live(const Component& c) { return !c.object_->destroyed_ && !c.object_->staged_; }

  void refreshActive(GameObject& o);
  // Wakes a component of an active object that never woke, then sends the
  // enabled or disabled notice it is owed.
  void wakeAndNotify(Component& c);
  void updateNotification(Component& c);
  void markDestroyed(GameObject& o);
  // Takes `dead` out of every list and frees it; `isDead` picks the same objects.
  template <typename IsDead>
  void removeObjects(const std::vector<GameObject*>& dead, IsDead isDead);
  void markRoutinesStopped(ComponentId owner);
  void stopRoutinesOf(ComponentId owner);
  void cutStoppedRoutines(ComponentId owner);
  void holdSweeps();
  void releaseSweeps();
  struct SweepHold {
    explicit SweepHold(World& w) : world(w) { world.holdSweeps(); }
    ~SweepHold() { world.releaseSweeps(); }
    SweepHold(const SweepHold&) = delete;
    SweepHold& operator=(const SweepHold&) = delete;
    World& world;
  };
  void stopRoutinesOf(GameObject& o);
  void destroyStoppedRoutines();
  void freeObject(GameObject& o);
  GameObject& copyInto(const GameObject& original, GameObject* parent);
  void startRoutine(Component& owner, Routine routine);

  // Before the objects, so that components may still log as they go.
  Clock clock_;
  Log log_;
  std::string assetDir_;
  std::vector<std::pair<std::type_index, void*>> systems_;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<GameObject*> objectsInOrder_;
  std::vector<Component*> order_;  // creation order: the order of every walk
  // The components of order_ that may have each step (those found without
  // it leave after the walk that found out).
  std::vector<Component*> physicsSteppers_, frameSteppers_, afterFrameSteppers_;
  mutable std::vector<KindList> kindLists_;
  std::vector<Component*> startQueue_;
  std::vector<RoutineEntry> routines_;
  std::vector<Contact> contacts_;
  std::vector<ObjectId> moved_;
  bool trackingMoves_ = false;
  Scheduler scheduler_;
  int currentScene_ = 1;
  int nextScene_ = 2;
  bool staging_ = false;
  bool anyDestroyed_ = false;
  int runningRoutine_ = -1;
  // Set when an entry of routines_ may be stopped or done; while clear,
  // none is and there is nothing to sweep.
  bool routinesToSweep_ = false;
  // Above zero inside a walk that switches off or destroys a tree of objects:
  // each object's routines are still cut when it goes, but the entries are
  // swept out once when the outermost walk ends, so a scene of many
  // routine-running components goes in linear time.
  int sweepsHeld_ = 0;
  bool tearingDown_ = false;
  World* previous_ = nullptr;
};

template <typename T>
T* GameObject::addComponent() {
  return &world_->addComponent<T>(*this);
}

}  // namespace engine

#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/registry.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
// Generations come from one counter shared by every world, so an id kept
// from an earlier world (a test's, or a static field's) never matches a slot
// of a later one.
uint32_t gGeneration = 0;
uint32_t freshGeneration() {
  if (++gGeneration == 0) gGeneration = 1;
  return gGeneration;
}
}  // namespace

World* World::current() { return gCurrent; }

namespace detail {
Component* resolveComponent(ComponentId id) { return gCurrent ? gCurrent->get(id) : nullptr; }
GameObject* resolveObject(ObjectId id) { return gCurrent ? gCurrent->get(id) : nullptr; }
ComponentId idOf(const Component* c) { return c ? c->id() : ComponentId{}; }
ObjectId idOf(const GameObject* o) { return o ? o->id() : ObjectId{}; }
}  // namespace detail

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
  // Routines go first: an unfinished one may settle what it owes (to the
  // prefs store) in its locals' destructors, and must not outlive the
  // components it belongs to.
  runningRoutine_ = -1;
  // Out of the vector first: a local's destructor may start or stop routines.
  tearingDown_ = true;
  std::vector<RoutineEntry> doomed = std::move(routines_);
  routines_.clear();
  doomed.clear();
  routines_.clear();
  for (auto& slot : objects_)
    if (slot.object) slot.object->components_.clear();
  objects_.clear();
  gCurrent = previous_;
}

void World::missingSystem(const char* type) {
  std::fprintf(stderr, "No %s was lent to this world; the engine that owns the world lends it.\n", type);
  std::abort();
}

const ComponentKind& World::registeredKind(std::type_index type) {
  const ComponentKind* kind = Registry::global().find(type);
  if (!kind) {
    std::fprintf(stderr, "Component type %s was added in code but never registered; add it to its folder's kind list.\n", type.name());
    std::abort();
  }
  return *kind;
}

GameObject* World::get(ObjectId id) const {
  if (!id || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  if (s.generation != id.generation || !s.object || s.object->destroyed_) return nullptr;
  return s.object.get();
}

Component* World::get(ComponentId id) const {
  if (!id || id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  if (s.generation != id.generation || !s.component || s.component->object_->destroyed_) return nullptr;
  return s.component;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.push_back({nullptr, freshGeneration()});
  }
  ObjectSlot& slot = objects_[index];
  slot.object.reset(new GameObject(*this));
  GameObject& o = *slot.object;
  o.id_ = ObjectId{index, slot.generation};
  o.name_ = std::move(name);
  o.scene_ = currentScene_;
  o.staged_ = staging_;
  objectsInOrder_.push_back(&o);
  if (parent) {
    o.parent_ = parent;
    o.scene_ = parent->scene_;
    parent->children_.push_back(&o);
  }
  refreshActive(o);
  return o;
}

Component& World::addComponent(GameObject& object, const ComponentKind& kind) {
  std::unique_ptr<Component> c = kind.create();
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.push_back({nullptr, freshGeneration()});
  }
  ComponentSlot& slot = components_[index];
  slot.component = c.get();
  c->id_ = ComponentId{index, slot.generation};
  c->object_ = &object;
  c->kind_ = &kind;
  Component& ref = *c;
  object.components_.push_back(std::move(c));
  order_.push_back(&ref);
  physicsSteppers_.push_back(&ref);
  frameSteppers_.push_back(&ref);
  afterFrameSteppers_.push_back(&ref);
  for (KindList& list : kindLists_)
    if (list.matches(&ref)) list.members.push_back(&ref);
  if (object.activeInHierarchy_) wakeAndNotify(ref);
  return ref;
}

void World::refreshActive(GameObject& o) {
  SweepHold hold(*this);
  bool now = o.activeSelf_ && !o.staged_ && !o.destroyed_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  if (now != o.activeInHierarchy_) {
    o.activeInHierarchy_ = now;
    if (!now) stopRoutinesOf(o);
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      wakeAndNotify(*o.components_[i]);
      if (!o.activeInHierarchy_ && now) break;  // a hook switched the object off again
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) refreshActive(*o.children_[i]);
}

void World::wakeAndNotify(Component& c) {
  if (!c.woken_ && c.object_->activeInHierarchy_) {
    c.woken_ = true;
    c.wake();
  }
  updateNotification(c);
}

void World::updateNotification(Component& c) {
  bool want = c.woken_ && c.enabled_ && c.object_->activeInHierarchy_ && !c.object_->destroyed_;
  if (want == c.notifiedEnabled_) return;
  c.notifiedEnabled_ = want;
  if (want) {
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
    c.onEnabled();
  } else {
    c.onDisabled();
  }
}

void World::runStarts() {
  // The queue may grow while it runs (a start enables another component).
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    c->startQueued_ = false;
    if (!live(*c) || c->started_ || !c->notifiedEnabled_) continue;
    c->started_ = true;
    c->start();
  }
  startQueue_.clear();
}

const std::vector<Component*>& World::membersOf(std::type_index type, bool (*matches)(const Component*)) const {
  for (const KindList& list : kindLists_)
    if (list.type == type) return list.members;
  KindList list{type, matches, {}};
  for (Component* c : order_)
    if (matches(c)) list.members.push_back(c);
  kindLists_.push_back(std::move(list));
  return kindLists_.back().members;
}

template <typename Gone>
void World::dropComponents(Gone gone) {
  for (auto* list : {&physicsSteppers_, &frameSteppers_, &afterFrameSteppers_, &startQueue_})
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  for (KindList& list : kindLists_)
    list.members.erase(std::remove_if(list.members.begin(), list.members.end(), gone), list.members.end());
}

template <typename Hook>
void World::walk(std::vector<Component*>& list, uint8_t step, Hook hook) {
  // Components added meanwhile wait for the next walk, as in order_.
  const size_t n = list.size();
  bool without = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Steps go to started components only; notices to any enabled one.
    if (!c->notifiedEnabled_ || !live(*c) || (step && !c->started_)) continue;
    hook(*c);
    without = without || (step && !(c->steps_ & step));
  }
  if (without)
    list.erase(std::remove_if(list.begin(), list.end(), [step](const Component* c) { return !(c->steps_ & step); }),
               list.end());
}

void World::runPhysicsSteps() {
  walk(physicsSteppers_, Component::kPhysicsStep, [](Component& c) { c.physicsStep(); });
}

void World::runFrameSteps(int64_t scaledNow) {
  walk(frameSteppers_, Component::kFrameStep, [](Component& c) { c.frameStep(); });
  scheduler_.run(scaledNow);
}

void World::runAfterFrameSteps() {
  walk(afterFrameSteppers_, Component::kAfterFrameStep, [](Component& c) { c.afterFrameStep(); });
}

void World::notifyBackground(bool toBackground) {
  walk(order_, 0, [toBackground](Component& c) { c.onBackground(toBackground); });
}

void World::queueTrigger(ObjectId a, ObjectId b) { contacts_.push_back({a, b, true}); }
void World::queueCollision(ObjectId a, ObjectId b) { contacts_.push_back({a, b, false}); }

void World::dispatchContacts() {
  std::vector<Contact> contacts;
  contacts.swap(contacts_);
  auto deliver = [this](ObjectId to, ObjectId from, bool trigger) {
    GameObject* self = get(to);
    GameObject* other = get(from);
    if (!self || !other || !self->activeInHierarchy_ || !other->activeInHierarchy_) return;
    for (size_t i = 0; i < self->components_.size(); ++i) {
      Component& c = *self->components_[i];
      if (!c.notifiedEnabled_) continue;
      if (trigger) c.onTrigger(*other);
      else c.onCollision(*other);
      // A handler may switch either object off or destroy it.
      if (!get(to) || !get(from) || !self->activeInHierarchy_ || !other->activeInHierarchy_) return;
    }
  };
  for (const Contact& k : contacts) {
    deliver(k.a, k.b, k.trigger);
    deliver(k.b, k.a, k.trigger);
  }
}

// ---- routines ----

void World::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid() || tearingDown_) return;
  if (!owner.object_->activeInHierarchy_ || !live(owner)) return;  // as on a switched-off object: never runs
  routines_.push_back({owner.id_, std::move(routine), false});
  int index = static_cast<int>(routines_.size()) - 1;
  components_[owner.id_.index].routineEntries.push_back(static_cast<uint32_t>(index));
  int outer = runningRoutine_;
  runningRoutine_ = index;
  Routine::Handle h = routines_[index].routine.handle();
  h.resume();
  // The vector may have grown while it ran; the handle is the routine's own.
  Routine::stampHandle(h, clock_);
  runningRoutine_ = outer;
  routinesToSweep_ = true;  // it may have finished
}

void World::runRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped || routines_[i].routine.done() || !routines_[i].routine.ready(clock_)) continue;
    runningRoutine_ = static_cast<int>(i);
    Routine::Handle h = routines_[i].routine.handle();
    h.resume();
    Routine::stampHandle(h, clock_);
    runningRoutine_ = -1;
    routinesToSweep_ = true;
  }
  destroyStoppedRoutines();
}

void World::markRoutinesStopped(ComponentId owner) {
  // Most components run none: leaving a scene must not cost a pass over
  // every routine per component.
  ComponentSlot& slot = components_[owner.index];
  if (slot.routineEntries.empty() || slot.generation != owner.generation) return;
  for (uint32_t i : slot.routineEntries) routines_[i].stopped = true;
  routinesToSweep_ = true;
}

void World::cutStoppedRoutines(ComponentId owner) {
  // A copy: a local's destructor may start routines, which adds entries.
  std::vector<uint32_t> entries = components_[owner.index].routineEntries;
  for (uint32_t i : entries)
    if (routines_[i].stopped) Routine cut = std::move(routines_[i].routine);
}

void World::stopRoutinesOf(ComponentId owner) {
  markRoutinesStopped(owner);
  if (runningRoutine_ >= 0) return;  // the running frame cannot go yet; the sweep after it takes them
  if (sweepsHeld_ == 0)
    destroyStoppedRoutines();
  else
    cutStoppedRoutines(owner);
}

void World::stopRoutinesOf(GameObject& o) {
  for (auto& c : o.components_) markRoutinesStopped(c->id_);
  if (runningRoutine_ >= 0) return;
  if (sweepsHeld_ == 0) {
    destroyStoppedRoutines();
    return;
  }
  for (size_t i = 0; i < o.components_.size(); ++i) cutStoppedRoutines(o.components_[i]->id_);
}

void World::holdSweeps() { ++sweepsHeld_; }

void World::releaseSweeps() {
  if (--sweepsHeld_ == 0 && runningRoutine_ < 0) destroyStoppedRoutines();
}

void World::destroyStoppedRoutines() {
  if (!routinesToSweep_) return;
  routinesToSweep_ = false;
  // Destroying a frame runs its locals' destructors, which may start or stop
  // routines; take the finished ones out first.
  std::vector<Routine> dead;
  auto keep = std::stable_partition(routines_.begin(), routines_.end(),
                                    [](const RoutineEntry& r) { return !r.stopped && !r.routine.done(); });
  for (auto it = keep; it != routines_.end(); ++it) dead.push_back(std::move(it->routine));
  for (const RoutineEntry& r : routines_) components_[r.owner.index].routineEntries.clear();
  routines_.erase(keep, routines_.end());
  for (size_t i = 0; i < routines_.size(); ++i)
    components_[routines_[i].owner.index].routineEntries.push_back(static_cast<uint32_t>(i));
  dead.clear();
}

// ---- destruction ----

void World::markDestroyed(GameObject& o) {
  if (o.destroyed_) return;
  SweepHold hold(*this);
  // Disable notifications go out now, while the object is still whole.
  bool wasActive = o.activeInHierarchy_;
  o.destroyed_ = true;
  anyDestroyed_ = true;
  if (wasActive) {
    o.activeInHierarchy_ = false;
    stopRoutinesOf(o);
    for (size_t i = 0; i < o.components_.size(); ++i) updateNotification(*o.components_[i]);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) markDestroyed(*o.children_[i]);
}

void World::destroyScene(int scene) {
  SweepHold hold(*this);
  // Index loops: disable hooks may create objects.
  for (size_t i = 0; i < objectsInOrder_.size(); ++i) {
    GameObject* o = objectsInOrder_[i];
    if (o->scene_ == scene && !o->parent_) markDestroyed(*o);
  }
}

void World::flush() {
  // In rounds: objects marked by one round's hooks (destroyed hooks, routine
  // locals' destructors) are notified and freed in the next.
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    std::vector<GameObject*> dead;
    for (GameObject* o : objectsInOrder_)
      if (o->destroyed_) {
        o->freeing_ = true;
        dead.push_back(o);
      }
    // One pass over calls and routines for the whole round, not one per
    // component: leaving a scene stays linear in its size.
    auto ownerGone = [this](ComponentId id) {
      const ComponentSlot& s = components_[id.index];
      return s.generation == id.generation && s.component && s.component->object_->freeing_;
    };
    scheduler_.cancelIf(ownerGone);
    for (auto& r : routines_)
      if (ownerGone(r.owner)) {
        r.stopped = true;
        routinesToSweep_ = true;
      }
    destroyStoppedRoutines();
    for (GameObject* o : dead)
      for (size_t k = 0; k < o->components_.size(); ++k) {
        Component& c = *o->components_[k];
        if (c.woken_) {
          c.woken_ = false;
          c.onDestroyed();
        }
      }
    removeObjects(dead, [](const GameObject* o) { return o->freeing_; });
  }
}

template <typename IsDead>
void World::removeObjects(const std::vector<GameObject*>& dead, IsDead isDead) {
  auto isDeadComponent = [&isDead](const Component* c) { return isDead(c->object_); };
  order_.erase(std::remove_if(order_.begin(), order_.end(), isDeadComponent), order_.end());
  dropComponents(isDeadComponent);
  objectsInOrder_.erase(std::remove_if(objectsInOrder_.begin(), objectsInOrder_.end(), isDead), objectsInOrder_.end());
  // A parent that stays must not keep a pointer to a freed child; each is
  // swept once, however many children it loses.
  std::vector<GameObject*> parents;
  for (GameObject* o : dead)
    if (o->parent_ && !isDead(o->parent_)) parents.push_back(o->parent_);
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (GameObject* p : parents) std::erase_if(p->children_, isDead);
  for (GameObject* o : dead) freeObject(*o);
}

void World::freeObject(GameObject& o) {
  for (auto& c : o.components_) {
    ComponentSlot& s = components_[c->id_.index];
    s.component = nullptr;
    s.generation = freshGeneration();
    freeComponents_.push_back(c->id_.index);
  }
  ObjectSlot& slot = objects_[o.id_.index];
  uint32_t index = o.id_.index;
  slot.generation = freshGeneration();
  slot.object.reset();
  freeObjects_.push_back(index);
}

// ---- scenes and staging ----

int World::beginScene() {
  currentScene_ = nextScene_++;
  return currentScene_;
}

void World::beginStaging() { staging_ = true; }

void World::commitStaged() {
  staging_ = false;
  std::vector<GameObject*> staged;
  for (GameObject* o : objectsInOrder_)
    if (o->staged_) {
      o->staged_ = false;
      staged.push_back(o);
    }
  // Every object takes its active state first, so that a wake hook finds
  // objects anywhere in the scene; parents come before their children here.
  for (GameObject* o : staged)
    o->activeInHierarchy_ = o->activeSelf_ && !o->destroyed_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  // Then, in file order, each component wakes and is notified; none starts
  // yet. A hook may switch objects on or off; that path wakes what it turns on.
  for (GameObject* o : staged) {
    for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) wakeAndNotify(*o->components_[i]);
  }
}

void World::discardStaged() {
  staging_ = false;
  // Never woken, so no hooks run; just free.
  std::vector<GameObject*> dead;
  for (GameObject* o : objectsInOrder_)
    if (o->staged_) {
      o->destroyed_ = true;
      dead.push_back(o);
    }
  removeObjects(dead, [](const GameObject* o) { return o->staged_; });
  anyDestroyed_ = false;
  for (GameObject* o : objectsInOrder_) anyDestroyed_ = anyDestroyed_ || o->destroyed_;
}

// ---- copies ----

GameObject& World::copyInto(const GameObject& original, GameObject* parent) {
  GameObject& copy = createObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.transform_.setLocalPosition(original.transform_.localPosition());
  copy.transform_.setLocalRotation(original.transform_.localRotation());
  copy.transform_.setLocalScale(original.transform_.localScale());
  // Inactive while being built so that nothing wakes half a copy.
  copy.activeSelf_ = false;
  refreshActive(copy);
  for (const auto& c : original.components_) {
    if (!c->kind_->clone) continue;
    Component& added = addComponent(copy, *c->kind_);
    c->kind_->clone(*c, added);
    added.enabled_ = c->enabled_;  // not yet woken: no notification is owed
  }
  for (const GameObject* child : original.children_) copyInto(*child, &copy);
  copy.activeSelf_ = original.activeSelf_;
  return copy;
}

GameObject& World::copyObject(const GameObject& original, Vec3 position, Quat rotation) {
  GameObject& copy = copyInto(original, nullptr);
  copy.transform_.setPosition(position);
  copy.transform_.setRotation(rotation);
  refreshActive(copy);
  return copy;
}

// ---- moves ----

void World::trackMoves(bool on) {
  trackingMoves_ = on;
  if (!on) {
    for (ObjectId id : moved_)
      if (GameObject* o = get(id)) o->transform_.moveNoted_ = false;
    moved_.clear();
  }
}

void World::noteMoved(GameObject& o) {
  if (!trackingMoves_ || o.transform_.moveNoted_) return;
  o.transform_.moveNoted_ = true;
  moved_.push_back(o.id_);
}

std::vector<GameObject*> World::takeMovedObjects() {
  std::vector<GameObject*> out;
  out.reserve(moved_.size());
  // Ids: an object may have been freed since it moved.
  for (ObjectId id : moved_)
    if (GameObject* o = get(id)) {
      o->transform_.moveNoted_ = false;
      out.push_back(o);
    }
  moved_.clear();
  return out;
}

// ---- finds ----

GameObject* World::find(std::string_view name) const {
  for (GameObject* o : objectsInOrder_)
    if (o->activeInHierarchy_ && o->name_ == name) return o;
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (GameObject* o : objectsInOrder_)
    if (o->activeInHierarchy_ && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objectsInOrder_)
    if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  return out;
}

// ---- GameObject and Component operations that need the world ----

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  world_->refreshActive(*this);
}

GameObject* GameObject::child(size_t index) const {
  if (index >= children_.size()) {
    world_->log().error("Object '" + name_ + "' has no child " + std::to_string(index) + ".");
    return nullptr;
  }
  return children_[index];
}

GameObject* GameObject::descendant(std::string_view path) {
  GameObject* o = this;
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    GameObject* found = nullptr;
    for (GameObject* c : o->children_)
      if (!c->destroyed_ && c->name_ == name) {
        found = c;
        break;
      }
    o = found;
  }
  return o;
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    scene_ = parent->scene_;
  }
  transform_.setPosition(pos);
  transform_.setRotation(rot);
  world_->noteMoved(*this);  // its scale in the world may differ
  world_->refreshActive(*this);
}

void GameObject::destroy() { world_->markDestroyed(*this); }

void GameObject::keepAcrossLoads() {
  // Only a top-level object can be kept; keeping a child keeps its root.
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = World::kKeptScene;
    for (auto* c : o->children_) stack.push_back(c);
  }
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->world_->updateNotification(*this);
}

bool Component::isActiveAndEnabled() const { return notifiedEnabled_; }

void Component::schedule(std::string_view method, double delaySeconds) {
  scheduleRepeating(method, delaySeconds, 0.0);
}

void Component::scheduleRepeating(std::string_view method, double delaySeconds, double intervalSeconds) {
  const MethodInfo* m = kind_ ? kind_->findMethod(method) : nullptr;
  World& w = *object_->world_;
  if (!m || m->arg != ArgKind::None) {
    w.log().error("Trying to schedule the method " + std::string(method) + " that " +
                  (kind_ ? kind_->name : std::string("this component")) + " cannot call by name.");
    return;
  }
  int64_t now = w.clock().scaledUnits();
  int64_t interval = intervalSeconds > 0 ? std::max<int64_t>(1, Clock::toUnits(intervalSeconds)) : 0;
  auto call = [&w, id = id_, m] {
    Component* c = w.get(id);
    if (!c) return false;
    m->call(*c, MethodArg{});
    return w.get(id) != nullptr;
  };
  w.scheduler_.add(id_, m->name, std::move(call), now + std::max<int64_t>(0, Clock::toUnits(delaySeconds)), interval);
}

void Component::cancelScheduled() { object_->world_->scheduler_.cancel(id_); }
void Component::cancelScheduled(std::string_view method) { object_->world_->scheduler_.cancel(id_, method); }
bool Component::isScheduled(std::string_view method) const { return object_->world_->scheduler_.pending(id_, method); }

void Component::startRoutine(Routine routine) { object_->world_->startRoutine(*this, std::move(routine)); }
void Component::stopRoutines() { object_->world_->stopRoutinesOf(id_); }

}  // namespace engine

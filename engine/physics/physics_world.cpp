#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 fromBt(const btVector3& v) { return Vec3{v.x(), v.y(), v.z()}; }
btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Below this a scaled size would make a degenerate shape.
constexpr float kMinSize = 1e-4f;
// Bullet's default margin, shrunk for small boxes so their size stays exact.
constexpr float kBoxMargin = 0.04f;

// The object's scale in the world; a rotated parent's shear is ignored.
Vec3 lossyScale(const GameObject& o) {
  Vec3 s = glm::abs(o.transform().localScale());
  for (const GameObject* p = o.parent(); p; p = p->parent()) s *= glm::abs(p->transform().localScale());
  return s;
}

bool isAncestor(const GameObject* a, const GameObject* of) {
  for (const GameObject* p = of->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

enum class Motion { Static, Kinematic, Simulated };

struct Entry;

// A collider's own shape, built in place.
using ShapeSlot = std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btStaticPlaneShape, btEmptyShape>;

// One Bullet collision object: the object's body (its solid colliders, or
// nothing for a body without any), or one trigger or ground plane. Its shape
// and, unless it is a rigid body, its collision object live in the part
// itself: scenery comes and goes with its scene by the thousand, and a part
// taken from the spares then costs no allocation.
struct Part {
  Entry* entry = nullptr;
  bool body = false;
  bool trigger = false;
  bool plane = false;      // placed at the object's position, never turned
  bool shapeless = false;  // touches nothing
  Vec3 offset{0.0f};       // scaled, in the object's frame
  btCollisionShape* shape = nullptr;    // in ownShape or compound
  btCollisionObject* object = nullptr;  // in fixed or rigid
  ShapeSlot ownShape;
  std::unique_ptr<btCompoundShape> compound;
  // Declared after the shapes: an object goes before its shape.
  std::optional<btCollisionObject> fixed;  // static bodies, triggers, planes
  std::unique_ptr<btRigidBody> rigid;      // kinematic and simulated bodies

  bool isFixed() const { return !rigid; }
  void clear() {
    object = nullptr;
    rigid.reset();
    fixed.reset();
    shape = nullptr;
    compound.reset();
    ownShape.emplace<std::monostate>();
    entry = nullptr;
    body = trigger = plane = shapeless = false;
    offset = Vec3{0.0f};
  }
};

struct Entry {
  GameObject* object = nullptr;  // not to be read once removed
  ObjectId id;
  uint64_t seq = 0;  // order of coming in: the order of every pass over entries
  bool removed = false;  // out of the world; recycled at the end of the next sync
  bool forceQueued = false;
  Rigidbody* rigidbody = nullptr;  // the enabled one the body was built from
  Motion motion = Motion::Static;
  bool dirty = true;
  Vec3 scale{1.0f};
  // The pose Bullet has; a transform that differs was moved by game code.
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 force{0.0f};  // newtons for the next step
  std::vector<std::unique_ptr<ShapeSlot>> childShapes;  // of a compound body shape
  std::vector<std::unique_ptr<Part>> parts;             // the body first, if any

  btRigidBody* body() const { return !parts.empty() && parts[0]->body ? parts[0]->rigid.get() : nullptr; }

  // As new, keeping what the lists hold room for.
  void recycle() {
    auto keptParts = std::move(parts);
    auto keptShapes = std::move(childShapes);
    keptParts.clear();
    keptShapes.clear();
    *this = Entry{};
    parts = std::move(keptParts);
    childShapes = std::move(keptShapes);
  }
};

const Part* partOf(const btCollisionObject* o) { return static_cast<const Part*>(o->getUserPointer()); }

// Which pairs Bullet looks at: a trigger with any solid collider, static or
// not; two triggers when one is on a body; two solid colliders when one of
// them is simulated. Never two parts of one object or of an object and its
// ancestor.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Part* a = partOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Part* b = partOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->entry == b->entry || a->shapeless || b->shapeless) return false;
    const GameObject* oa = a->entry->object;
    const GameObject* ob = b->entry->object;
    if (isAncestor(oa, ob) || isAncestor(ob, oa)) return false;
    // A trigger reports what moves: one of the two needs a body, so scenery
    // resting in a trigger (the ground under a pickup) is not an event.
    if (a->trigger || b->trigger) return a->entry->rigidbody || b->entry->rigidbody;
    auto simulated = [](const Part* p) { return p->body && p->entry->motion == Motion::Simulated; };
    return simulated(a) || simulated(b);
  }
};

// Two objects touching; `lo` has the lower slot index so each pair has one key.
struct PairKey {
  ObjectId lo, hi;
  bool trigger;

  static PairKey of(ObjectId a, ObjectId b, bool trigger) {
    return a.index < b.index ? PairKey{a, b, trigger} : PairKey{b, a, trigger};
  }
  auto tie() const { return std::tie(lo.index, lo.generation, hi.index, hi.generation, trigger); }
  friend bool operator<(const PairKey& x, const PairKey& y) { return x.tie() < y.tie(); }
  friend bool operator==(const PairKey& x, const PairKey& y) { return x.tie() == y.tie(); }
  bool involves(ObjectId id) const { return lo == id || hi == id; }
};

struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
  SolidRay(const btVector3& from, const btVector3& to, LayerMask mask)
      : ClosestRayResultCallback(from, to), mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Part* p = partOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return p && !p->trigger && !p->shapeless && mask.contains(p->entry->object->layer());
  }
  LayerMask mask;
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(World& w) : world(w) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    // Several contact points from the first touch, so a box landing flat
    // stays flat instead of rocking on one corner point.
    config->setPlaneConvexMultipointIterations();
    config->setConvexConvexMultipointIterations();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dynamics->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Sleeping static colliders keep their boxes; syncIn updates the moved ones.
    dynamics->setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    for (auto& e : entries)
      if (!e->removed) removeParts(*e);
    dropLeaving();
  }

  World& world;
  PairFilter filter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::vector<std::unique_ptr<Entry>> entries;  // in the order objects came in
  // By the object's slot index, with the entry's id saying whose: a lookup
  // per switch-off without hashing or a node to free.
  std::vector<Entry*> bySlot;
  uint64_t nextSeq = 0;
  size_t removedCount = 0;
  // What the next sync looks at besides moved objects: entries switched on
  // or changed since the last one. Resting scenery is in neither list.
  std::vector<Entry*> dirtyList;
  std::vector<Entry*> forced;  // entries with a force for the next step
  // Static triggers moved by game code, awake for one step so that they
  // see sleeping bodies they were moved onto.
  std::vector<btCollisionObject*> wokenStatics;
  std::vector<PairKey> touching;  // sorted; as of the last step
  // Parts taken out of their entries but still in Bullet, in the order they
  // left; dropLeaving takes them out before Bullet is used again, so Bullet
  // sees the same removals in the same order as if each had gone at once.
  std::vector<std::unique_ptr<Part>> leaving;
  std::vector<std::unique_ptr<ShapeSlot>> leavingShapes;  // their compounds' children
  size_t fixedCount = 0;  // fixed objects in the broadphase, leaving ones included
  // Cleared entries and parts, reused before new ones are made.
  std::vector<std::unique_ptr<Entry>> spareEntries;
  std::vector<std::unique_ptr<Part>> spareParts;
  // A solid collider moved or left: sleeping bodies resting on it must wake.
  bool wakeAll = false;

  Entry* find(const GameObject& o) const {
    const ObjectId id = o.id();
    Entry* e = id.index < bySlot.size() ? bySlot[id.index] : nullptr;
    return e && e->id == id ? e : nullptr;
  }

  static bool hasPhysics(const GameObject& o) {
    if (!o.activeInHierarchy() || o.destroyed()) return false;
    for (const auto& c : o.components())
      if (c->isActiveAndEnabled() && (dynamic_cast<Collider*>(c.get()) || dynamic_cast<Rigidbody*>(c.get())))
        return true;
    return false;
  }

  void changed(GameObject& o) {
    if (Entry* e = find(o)) {
      e->dirty = true;
      dirtyList.push_back(e);
      return;
    }
    std::unique_ptr<Entry> e = takeSpare(spareEntries);
    e->object = &o;
    e->id = o.id();
    e->seq = nextSeq++;
    if (e->id.index >= bySlot.size()) bySlot.resize(e->id.index + 1, nullptr);
    bySlot[e->id.index] = e.get();
    dirtyList.push_back(e.get());
    entries.push_back(std::move(e));
  }

  void detached(GameObject& o) {
    Entry* e = find(o);
    if (!e) return;
    if (hasPhysics(o)) build(*e);
    else remove(*e);
  }

  void remove(Entry& e) {
    keepVelocity(e);
    removeParts(e);
    std::erase_if(touching, [&](const PairKey& k) { return k.involves(e.id); });
    bySlot[e.id.index] = nullptr;
    // Recycled in one pass at the end of the next sync: leaving a scene
    // removes its colliders one by one, which must not cost a pass each.
    e.removed = true;
    e.object = nullptr;
    ++removedCount;
  }

  void compact() {
    if (removedCount == 0) return;
    // A body removed with a force still queued must not be reached after it is recycled.
    std::erase_if(forced, [](const Entry* e) { return e->removed; });
    size_t kept = 0;
    for (auto& p : entries) {
      if (p->removed) {
        p->recycle();
        spareEntries.push_back(std::move(p));
      } else {
        if (&entries[kept] != &p) entries[kept] = std::move(p);
        ++kept;
      }
    }
    entries.resize(kept);
    removedCount = 0;
  }

  // A simulated body that stays simulated hands its velocity to its
  // Rigidbody, which gives it to the next body built from it.
  void keepVelocity(Entry& e) {
    if (e.motion != Motion::Simulated) return;  // before touching Bullet's object: scenery leaves cheaply
    btRigidBody* b = e.body();
    if (b && e.rigidbody && !e.rigidbody->isKinematic())
      PhysicsWorld::heldVelocity(*e.rigidbody) = fromBt(b->getLinearVelocity());
  }

  void removeParts(Entry& e) {
    for (auto& p : e.parts) {
      if (!p->trigger && !p->shapeless) wakeAll = true;
      std::erase(wokenStatics, p->object);
      leaving.push_back(std::move(p));
    }
    e.parts.clear();
    for (auto& s : e.childShapes) leavingShapes.push_back(std::move(s));
    e.childShapes.clear();
  }

  // Takes the leaving parts out of Bullet and frees them. When they are all
  // there is (a scene unloading), the broadphase trees are emptied whole
  // instead of one leaf at a time.
  void dropLeaving() {
    if (leaving.empty()) return;
    size_t fixedLeaving = 0;
    for (const auto& p : leaving) fixedLeaving += p->isFixed();
    const bool everything = fixedLeaving == fixedCount && leaving.size() - fixedLeaving ==
                                                             static_cast<size_t>(dynamics->getNumCollisionObjects());
    for (const auto& p : leaving)
      if (!p->isFixed()) dynamics->removeRigidBody(p->rigid.get());
      else if (!everything) removeFixed(*p->object);
    if (everything) clearFixed();
    fixedCount -= fixedLeaving;
    for (auto& p : leaving) {
      p->clear();
      spareParts.push_back(std::move(p));
    }
    leaving.clear();
    leavingShapes.clear();  // after the compounds that held them
  }

  template <typename T>
  static std::unique_ptr<T> takeSpare(std::vector<std::unique_ptr<T>>& spares) {
    if (spares.empty()) return std::make_unique<T>();
    std::unique_ptr<T> t = std::move(spares.back());
    spares.pop_back();
    return t;
  }

  std::unique_ptr<Part> newPart(Entry& e) {
    std::unique_ptr<Part> part = takeSpare(spareParts);
    part->entry = &e;
    return part;
  }

  // Every object still in the broadphase is a fixed one that is leaving.
  // Pairs among them (a moving trigger on scenery) hold contact manifolds,
  // which only the one-by-one removal hands back.
  void clearFixed() {
    btDbvtBroadphase& bp = *broadphase;
    if (bp.m_paircache->getNumOverlappingPairs() > 0) {
      for (const auto& p : leaving)
        if (p->isFixed()) removeFixed(*p->object);
      return;
    }
    for (btDbvt& set : bp.m_sets) {
      // What later steps do with the trees depends on these; a tree
      // emptied leaf by leaf keeps them.
      const unsigned opath = set.m_opath;
      const int lookahead = set.m_lkhd;
      set.clear();
      set.m_opath = opath;
      set.m_lkhd = lookahead;
      set.m_leaves = 0;
    }
    for (btDbvtProxy*& root : bp.m_stageRoots) root = nullptr;
    bp.m_needcleanup = true;
    for (const auto& p : leaving)
      if (btBroadphaseProxy* proxy = p->object->getBroadphaseHandle(); proxy && p->isFixed()) {
        btAlignedFree(proxy);  // as the broadphase frees its own
        p->object->setBroadphaseHandle(nullptr);
      }
  }

  // Objects that never move by themselves (static bodies, triggers, planes)
  // live in the broadphase only, not in the dynamics world's object list,
  // which Bullet walks several times a step: resting scenery then costs
  // nothing per step. Their boxes are updated where game code moves them.
  void addFixed(btCollisionObject& obj) {
    ++fixedCount;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    obj.setBroadphaseHandle(dynamics->getBroadphase()->createProxy(lo, hi, obj.getCollisionShape()->getShapeType(), &obj,
                                                                   btBroadphaseProxy::StaticFilter,
                                                                   btBroadphaseProxy::AllFilter, dispatcher.get()));
  }
  void removeFixed(btCollisionObject& obj) {
    if (btBroadphaseProxy* proxy = obj.getBroadphaseHandle()) {
      // Destroying the proxy drops its pairs too; with no pairs at all
      // (resting scenery leaving) the extra pass over them is skipped.
      if (dynamics->getPairCache()->getNumOverlappingPairs() > 0)
        dynamics->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
      dynamics->getBroadphase()->destroyProxy(proxy, dispatcher.get());
      obj.setBroadphaseHandle(nullptr);
    }
  }

  btTransform poseOf(const Entry& e, const Part& p) const {
    if (p.plane) return btTransform(btQuaternion::getIdentity(), toBt(e.position));
    return btTransform(toBt(e.rotation), toBt(e.position + e.rotation * p.offset));
  }

  // Builds the collider's shape in `slot`.
  static btCollisionShape* shapeOf(const Collider& c, Vec3 scale, Vec3& offset, ShapeSlot& slot) {
    auto atLeast = [](float v) { return std::max(v, kMinSize); };
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      offset = box->center() * scale;
      Vec3 half = glm::max(box->size() * scale, Vec3{kMinSize}) * 0.5f;
      auto& s = slot.emplace<btBoxShape>(toBt(half));
      s.setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
      return &s;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
      offset = sphere->center() * scale;
      return &slot.emplace<btSphereShape>(atLeast(sphere->radius() * std::max({scale.x, scale.y, scale.z})));
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
      offset = capsule->center() * scale;
      float r = atLeast(capsule->radius() * std::max(scale.x, scale.z));
      float cylinder = std::max(0.0f, capsule->height() * scale.y - 2.0f * r);
      return &slot.emplace<btCapsuleShape>(r, cylinder);
    }
    offset = Vec3{0.0f};
    return &slot.emplace<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
  }

  void build(Entry& e) {
    keepVelocity(e);
    Vec3 oldSpin{0.0f};
    Rigidbody* oldRigidbody = e.motion == Motion::Simulated ? e.rigidbody : nullptr;
    if (btRigidBody* b = e.body(); b && oldRigidbody) oldSpin = fromBt(b->getAngularVelocity());
    removeParts(e);
    dropLeaving();
    e.dirty = false;

    GameObject& o = *e.object;
    e.rigidbody = nullptr;
    for (Rigidbody* rb : o.getComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) {
        e.rigidbody = rb;
        break;
      }
    std::vector<const Collider*> solids, separate;
    for (Collider* c : o.getComponents<Collider>())
      if (c->isActiveAndEnabled()) (c->isTrigger() || dynamic_cast<GroundPlane*>(c) ? separate : solids).push_back(c);
    e.motion = !e.rigidbody ? Motion::Static : e.rigidbody->isKinematic() ? Motion::Kinematic : Motion::Simulated;
    e.scale = lossyScale(o);
    e.position = o.transform().position();
    e.rotation = o.transform().rotation();

    if (!solids.empty() || e.rigidbody) {
      Vec3 spin = e.rigidbody == oldRigidbody ? oldSpin : Vec3{0.0f};
      addBody(e, solids, spin);
    }
    for (const Collider* c : separate) addSeparate(e, *c);
  }

  void addBody(Entry& e, const std::vector<const Collider*>& solids, Vec3 spin) {
    auto part = newPart(e);
    part->body = true;
    if (solids.empty()) {
      part->shape = &part->ownShape.emplace<btEmptyShape>();
      part->shapeless = true;
    } else {
      Vec3 offset{0.0f};
      if (solids.size() == 1) part->shape = shapeOf(*solids[0], e.scale, offset, part->ownShape);
      if (solids.size() > 1 || offset != Vec3{0.0f}) {
        // Offsets and several shapes go in a compound whose origin is the
        // object's, so the body's pose is the transform's pose.
        part->ownShape.emplace<std::monostate>();
        part->compound = std::make_unique<btCompoundShape>(false);
        for (const Collider* c : solids) {
          e.childShapes.push_back(std::make_unique<ShapeSlot>());
          btCollisionShape* child = shapeOf(*c, e.scale, offset, *e.childShapes.back());
          part->compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(offset)), child);
        }
        part->shape = part->compound.get();
      }
    }
    btTransform pose = poseOf(e, *part);

    if (e.motion == Motion::Static) {
      btCollisionObject& obj = part->fixed.emplace();
      obj.setCollisionShape(part->shape);
      obj.setWorldTransform(pose);
      obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      obj.setUserPointer(part.get());
      addFixed(obj);
      obj.forceActivationState(ISLAND_SLEEPING);
      part->object = &obj;
    } else {
      const Rigidbody& rb = *e.rigidbody;
      float mass = e.motion == Motion::Simulated ? rb.mass() : 0.0f;
      btVector3 inertia(0.0f, 0.0f, 0.0f);
      if (mass > 0.0f && !part->shapeless) part->shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, part->shape, inertia);
      info.m_startWorldTransform = pose;
      auto body = std::make_unique<btRigidBody>(info);
      int flags = body->getCollisionFlags();
      if (e.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      if (part->shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body->setCollisionFlags(flags);
      if (!rb.useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      if (rb.freezeRotation()) body->setAngularFactor(0.0f);
      body->setUserPointer(part.get());
      dynamics->addRigidBody(body.get());
      if (!rb.useGravity()) body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
      if (e.motion == Motion::Kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
      } else {
        body->setLinearVelocity(toBt(PhysicsWorld::heldVelocity(rb)));
        body->setAngularVelocity(toBt(spin));
        body->activate(true);
      }
      part->object = body.get();
      part->rigid = std::move(body);
    }
    e.parts.push_back(std::move(part));
  }

  void addSeparate(Entry& e, const Collider& c) {
    auto part = newPart(e);
    part->trigger = c.isTrigger();
    part->plane = dynamic_cast<const GroundPlane*>(&c) != nullptr;
    part->shape = shapeOf(c, e.scale, part->offset, part->ownShape);
    btCollisionObject* obj = &part->fixed.emplace();
    part->object = obj;
    obj->setCollisionShape(part->shape);
    obj->setWorldTransform(poseOf(e, *part));
    int flags = e.motion == Motion::Static || part->plane ? btCollisionObject::CF_STATIC_OBJECT
                                                         : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (part->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setUserPointer(part.get());
    addFixed(*obj);
    // A trigger that moves with a body stays awake so that it sees sleeping
    // and static colliders; a static one sleeps: what can enter it is awake.
    obj->forceActivationState(part->trigger && e.motion != Motion::Static ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.parts.push_back(std::move(part));
  }

  void ensureBuilt(Entry& e) {
    if (e.dirty) build(e);
  }

  // The entries of `o` and its active descendants: their world poses follow it.
  void entriesUnder(GameObject& o, std::vector<Entry*>& out) const {
    if (!o.activeInHierarchy()) return;
    if (Entry* e = find(o)) out.push_back(e);
    for (size_t i = 0; i < o.childCount(); ++i) entriesUnder(*o.child(i), out);
  }

  // Brings Bullet up to date with the scene: rebuilds what changed and
  // pushes the poses that game code moved. Only entries that changed or
  // whose objects (or their parents) were moved are looked at, in the order
  // they came in.
  void syncIn() {
    dropLeaving();
    for (btCollisionObject* o : wokenStatics) o->forceActivationState(ISLAND_SLEEPING);
    wokenStatics.clear();
    std::vector<Entry*> look;
    look.swap(dirtyList);
    for (GameObject* o : world.takeMovedObjects()) entriesUnder(*o, look);
    std::sort(look.begin(), look.end(), [](const Entry* a, const Entry* b) { return a->seq < b->seq; });
    look.erase(std::unique(look.begin(), look.end()), look.end());
    for (Entry* owned : look) {
      Entry& e = *owned;
      if (e.removed) continue;
      if (!e.dirty && lossyScale(*e.object) != e.scale) e.dirty = true;
      if (e.dirty) {
        build(e);
        continue;
      }
      const Transform& t = e.object->transform();
      Vec3 p = t.position();
      Quat q = t.rotation();
      if (p == e.position && q == e.rotation) continue;
      e.position = p;
      e.rotation = q;
      for (auto& part : e.parts) {
        btTransform pose = poseOf(e, *part);
        part->object->setWorldTransform(pose);
        if (part->body && e.motion == Motion::Simulated) {
          part->object->setInterpolationWorldTransform(pose);
          part->object->activate(true);
        }
        if (!part->trigger && !part->shapeless && e.motion == Motion::Static) wakeAll = true;
        if (part->trigger && e.motion == Motion::Static) {
          part->object->forceActivationState(ACTIVE_TAG);
          wokenStatics.push_back(part->object);
        }
        dynamics->updateSingleAabb(part->object);
      }
    }
    if (wakeAll) {
      wakeAll = false;
      forEachBody([](Entry& e, btRigidBody& b) {
        if (e.motion == Motion::Simulated) b.activate(true);
      });
    }
    compact();
  }

  // Every rigid body in the world with its entry, in the order added.
  template <typename F>
  void forEachBody(F&& f) {
    btAlignedObjectArray<btRigidBody*>& bodies = dynamics->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
      if (const Part* p = partOf(bodies[i]); p && p->body) f(*p->entry, *bodies[i]);
  }

  void writeBack() {
    forEachBody([this](Entry& e, btRigidBody& b) {
      if (e.motion != Motion::Simulated || !b.isActive()) return;
      const btTransform& pose = b.getWorldTransform();
      Transform& t = e.object->transform();
      t.setPosition(fromBt(pose.getOrigin()));
      t.setRotation(fromBt(pose.getRotation()));
      e.position = t.position();
      e.rotation = t.rotation();
      for (size_t i = 1; i < e.parts.size(); ++i) {
        e.parts[i]->object->setWorldTransform(poseOf(e, *e.parts[i]));
        dynamics->updateSingleAabb(e.parts[i]->object);
      }
    });
  }

  void queueNewContacts() {
    std::vector<PairKey> now;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const Part* a = partOf(m->getBody0());
      const Part* b = partOf(m->getBody1());
      if (!a || !b) continue;
      now.push_back(PairKey::of(a->entry->id, b->entry->id, a->trigger || b->trigger));
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::vector<PairKey> entered;
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(entered));
    touching = std::move(now);
    for (const PairKey& k : entered) {
      if (k.trigger) world.queueTrigger(k.lo, k.hi);
      else world.queueCollision(k.lo, k.hi);
    }
  }

  void step(float dt) {
    syncIn();
    for (Entry* e : forced) {
      e->forceQueued = false;
      if (e->removed || e->force == Vec3{0.0f}) continue;
      if (btRigidBody* b = e->body(); b && e->motion == Motion::Simulated) {
        b->applyCentralForce(toBt(e->force));
        b->activate(true);
      }
      e->force = Vec3{0.0f};
    }
    forced.clear();
    // No substeps: one Bullet step of exactly dt.
    dynamics->stepSimulation(dt, 0, dt);
    writeBack();
    queueNewContacts();
  }
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
  world.lend(this);
  world.trackMoves(true);
}

PhysicsWorld::~PhysicsWorld() {
  impl_->world.trackMoves(false);
  if (impl_->world.system<PhysicsWorld>() == this) impl_->world.lend<PhysicsWorld>(nullptr);
}

PhysicsWorld* physicsOf(const World& world) { return world.system<PhysicsWorld>(); }

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  impl_->step(dt);
}

std::optional<RayHit> PhysicsWorld::lineCast(Vec3 from, Vec3 to, LayerMask mask) {
  if (!isFinite(from) || !isFinite(to)) {
    impl_->world.log().error("Refused a line cast with a non-finite end.");
    return std::nullopt;
  }
  float length = glm::length(to - from);
  if (!(length > 0.0f)) return std::nullopt;
  impl_->syncIn();
  SolidRay ray(toBt(from), toBt(to), mask);
  impl_->dynamics->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return std::nullopt;
  RayHit hit;
  hit.point = fromBt(ray.m_hitPointWorld);
  hit.normal = glm::normalize(fromBt(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * length;
  hit.object = partOf(ray.m_collisionObject)->entry->object;
  return hit;
}

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->dynamics->getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) {
  if (!isFinite(gravity)) {
    impl_->world.log().error("Refused a non-finite gravity.");
    return;
  }
  impl_->dropLeaving();
  impl_->dynamics->setGravity(toBt(gravity));
  impl_->wakeAll = true;
}

size_t PhysicsWorld::objectCount() const { return impl_->entries.size() - impl_->removedCount; }

void PhysicsWorld::changed(GameObject& object) { impl_->changed(object); }
void PhysicsWorld::detached(GameObject& object) { impl_->detached(object); }

Vec3& PhysicsWorld::heldVelocity(Rigidbody& body) { return body.heldVelocity_; }
const Vec3& PhysicsWorld::heldVelocity(const Rigidbody& body) { return body.heldVelocity_; }

Vec3 PhysicsWorld::velocityOf(const Rigidbody& body) {
  Entry* e = impl_->find(body.object());
  if (!e) return body.heldVelocity_;
  impl_->ensureBuilt(*e);
  btRigidBody* b = e->body();
  if (!b || e->rigidbody != &body) return body.heldVelocity_;
  return fromBt(b->getLinearVelocity());
}

bool PhysicsWorld::setVelocityOf(Rigidbody& body, Vec3 v) {
  Entry* e = impl_->find(body.object());
  if (!e) return false;
  impl_->ensureBuilt(*e);
  btRigidBody* b = e->body();
  if (!b || e->rigidbody != &body || e->motion != Motion::Simulated) return false;
  b->setLinearVelocity(toBt(v));
  b->activate(true);
  return true;
}

void PhysicsWorld::addForceTo(Rigidbody& body, Vec3 force) {
  if (Entry* e = impl_->find(body.object())) {
    e->force += force;
    if (!e->forceQueued) {
      e->forceQueued = true;
      impl_->forced.push_back(e);
    }
  }
}

}  // namespace engine

#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform
// and components. Objects are owned by the World; game code holds them
// across frames only through ObjectRef (an id with a generation).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ids.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and through every parent.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  // The child at `index`, or null (with an error line) when there is none.
  GameObject* child(size_t index) const;
  // The descendant at a path of child names ("Head/Comb"; "" is this
  // object), or null. Marked-destroyed children do not count.
  GameObject* descendant(std::string_view path);
  // Moves this object under `parent` (null: to the top level). The world
  // position and rotation are kept.
  void setParent(GameObject* parent);
  void detach() { setParent(nullptr); }

  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_) {
      if (!includeInactive && !c->activeSelf()) continue;
      if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <typename T>
  T* addComponent();

  // Marks the object and its children for destruction: from now on they are
  // absent to finds and references, and they are freed at the frame's end.
  void destroy();
  bool destroyed() const { return destroyed_; }
  // Keeps the object (a top-level one) alive across scene loads.
  void keepAcrossLoads();

 private:
  friend class World;
  friend class Component;
  explicit GameObject(World& world) : world_(&world), transform_(*this) {}

  World* world_;
  ObjectId id_{};
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_ = 0;  // the loaded scene the object belongs to
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool staged_ = false;  // built by a scene load that has not finished
  bool destroyed_ = false;
  bool freeing_ = false;  // in the flush round that frees it
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#pragma once
// What the scene files may name: each component kind with its factory, the
// fields scene data may set and the methods callable by name (button
// bindings, scheduled calls, animation events).
//
//   void Counter::describe(engine::KindBuilder<Counter>& k) {
//     k.field("duration", &Counter::duration).field("score", &Counter::score);
//   }
//   registry.add<Counter>("Counter", &Counter::describe);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/result.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/game_object.h"
#include "engine/scene/method_binding.h"
#include "engine/scene/ref.h"

namespace engine {

// Resolves object paths ("Canvas/Panel/Button") while a scene loads.
struct LoadContext {
  std::function<GameObject*(std::string_view path)> findPath;
};

struct FieldInfo {
  std::string name;
  std::string expected;  // what the scene must give, for error texts
  std::function<Status(Component&, const SceneValue&, LoadContext&)> set;
};

struct ComponentKind {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // Copies the fields of one component of this kind onto another; empty for
  // kinds that cannot be copied.
  std::function<void(const Component&, Component&)> clone;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;

  const MethodInfo* findMethod(std::string_view name) const {
    auto it = methods.find(name);
    return it == methods.end() ? nullptr : &it->second;
  }
};

template <>
struct FieldCodec<bool> {
  static constexpr const char* expected = "a boolean";
  static bool read(const SceneValue& v, bool& out, LoadContext&);
};
template <>
struct FieldCodec<int32_t> {
  static constexpr const char* expected = "a whole number";
  static bool read(const SceneValue& v, int32_t& out, LoadContext&);
};
template <>
struct FieldCodec<float> {
  static constexpr const char* expected = "a number";
  static bool read(const SceneValue& v, float& out, LoadContext&);
};
template <>
struct FieldCodec<std::string> {
  static constexpr const char* expected = "a text";
  static bool read(const SceneValue& v, std::string& out, LoadContext&);
};
template <>
struct FieldCodec<Vec2> {
  static constexpr const char* expected = "a list of 2 numbers";
  static bool read(const SceneValue& v, Vec2& out, LoadContext&);
};
template <>
struct FieldCodec<Vec3> {
  static constexpr const char* expected = "a list of 3 numbers";
  static bool read(const SceneValue& v, Vec3& out, LoadContext&);
};
// Colours: [r, g, b], [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Vec4> {
  static constexpr const char* expected = "a colour ([r, g, b, a] or \"#rrggbb\")";
  static bool read(const SceneValue& v, Vec4& out, LoadContext&);
};
// An object path, or null for none.
template <>
struct FieldCodec<ObjectRef> {
  static constexpr const char* expected = "the path of an object in the scene";
  static bool read(const SceneValue& v, ObjectRef& out, LoadContext& ctx);
};
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* expected = "the path of an object in the scene that has the component";
  static bool read(const SceneValue& v, Ref<T>& out, LoadContext& ctx) {
    ObjectRef object;
    if (!FieldCodec<ObjectRef>::read(v, object, ctx)) return false;
    GameObject* o = object.get();
    T* c = o ? o->getComponent<T>() : nullptr;
    if (o && !c) return false;  // the object is there but lacks the component
    out = c;
    return true;
  }
};

// Calls `each` on the entries of a list in order, stopping at the first it
// refuses; false when the value is no list or an entry was refused.
bool readSceneList(const SceneValue& list, const std::function<bool(const SceneValue& item)>& each);

template <typename T>
struct FieldCodec<std::vector<T>> {
  static inline const std::string expectedText = std::string("a list, each entry ") + FieldCodec<T>::expected;
  static inline const char* expected = expectedText.c_str();
  static bool read(const SceneValue& v, std::vector<T>& out, LoadContext& ctx) {
    std::vector<T> items;
    bool ok = readSceneList(v, [&](const SceneValue& item) {
      T value{};
      if (!FieldCodec<T>::read(item, value, ctx)) return false;
      items.push_back(std::move(value));
      return true;
    });
    if (!ok) return false;
    out = std::move(items);
    return true;
  }
};
// {"target": "Main Camera", "component": "Splash", "method": "LoadLevel", "arg": 3}
template <>
struct FieldCodec<MethodBinding> {
  static constexpr const char* expected =
      "a binding {\"target\": path, \"component\": kind, \"method\": name, \"arg\": optional value}";
  static bool read(const SceneValue& v, MethodBinding& out, LoadContext& ctx);
};

template <typename T>
class KindBuilder {
 public:
  explicit KindBuilder(ComponentKind& kind) : kind_(kind) {}

  // A member of T or of a public base of T (a settings struct).
  template <typename V, typename Owner>
    requires std::is_base_of_v<Owner, T>
  KindBuilder& field(const std::string& name, V Owner::*member) {
    return read<V>(name, [member](T& c, V&& v) { c.*member = std::move(v); });
  }
  // A member of the settings struct that T holds as `group`.
  template <typename S, typename V>
  KindBuilder& field(const std::string& name, S T::*group, V S::*member) {
    return read<V>(name, [group, member](T& c, V&& v) { (c.*group).*member = std::move(v); });
  }
  // A field whose value goes through a setter (e.g. to clamp it).
  template <typename V>
  KindBuilder& property(const std::string& name, void (T::*setter)(V)) {
    using Plain = std::remove_cvref_t<V>;
    return read<Plain>(name, [setter](T& c, Plain&& v) { (c.*setter)(std::move(v)); });
  }

  // A callable as a no-argument method, so that numbered families
  // ("level1" to "level10") register in a loop under the names scenes use.
  template <typename F>
    requires(std::is_invocable_v<F&, T&> && !std::is_member_function_pointer_v<F>)
  KindBuilder& method(const std::string& name, F fn) {
    kind_.methods[name] = MethodInfo{name, ArgKind::None, [fn](Component& c, const MethodArg&) mutable { fn(static_cast<T&>(c)); }};
    return *this;
  }
  KindBuilder& method(const std::string& name, void (T::*fn)()) {
    kind_.methods[name] = MethodInfo{name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  KindBuilder& method(const std::string& name, void (T::*fn)(int32_t)) {
    kind_.methods[name] = MethodInfo{name, ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                                       (static_cast<T&>(c).*fn)(std::holds_alternative<int32_t>(a) ? std::get<int32_t>(a) : 0);
                                     }};
    return *this;
  }
  KindBuilder& method(const std::string& name, void (T::*fn)(float)) {
    kind_.methods[name] = MethodInfo{name, ArgKind::Float, [fn](Component& c, const MethodArg& a) {
                                       (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
                                     }};
    return *this;
  }
  KindBuilder& method(const std::string& name, void (T::*fn)(bool)) {
    kind_.methods[name] = MethodInfo{name, ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
                                       (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
                                     }};
    return *this;
  }
  KindBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
    kind_.methods[name] = MethodInfo{name, ArgKind::String, [fn](Component& c, const MethodArg& a) {
                                       static const std::string empty;
                                       (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
                                     }};
    return *this;
  }

 private:
  template <typename V, typename Assign>
  KindBuilder& read(const std::string& name, Assign assign) {
    kind_.fields[name] = FieldInfo{
        name, FieldCodec<V>::expected, [assign](Component& c, const SceneValue& j, LoadContext& ctx) -> Status {
          V value{};
          if (!FieldCodec<V>::read(j, value, ctx)) return Error{std::string("expected ") + FieldCodec<V>::expected};
          assign(static_cast<T&>(c), std::move(value));
          return success();
        }};
    return *this;
  }

  ComponentKind& kind_;
};

class Registry {
 public:
  // The registry every world uses; filled once at start-up.
  static Registry& global();

  // Registers T under `name`, described by T::describe when T has one.
  template <typename T>
  KindBuilder<T> add(const std::string& name) {
    if constexpr (requires(KindBuilder<T>& k) { T::describe(k); })
      return add<T>(name, &T::describe);
    else
      return add<T>(name, nullptr);
  }
  template <typename T>
  KindBuilder<T> add(const std::string& name, void (*describe)(KindBuilder<T>&)) {
    auto kind = std::make_unique<ComponentKind>();
    kind->name = name;
    kind->type = typeid(T);
    kind->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_assignable_v<T>)
      kind->clone = [](const Component& from, Component& to) { static_cast<T&>(to) = static_cast<const T&>(from); };
    ComponentKind& ref = *kind;
    byType_[typeid(T)] = &ref;
    byName_[name] = std::move(kind);
    KindBuilder<T> builder(ref);
    if (describe) describe(builder);
    return builder;
  }

  const ComponentKind* find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const ComponentKind* find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }
  template <typename T>
  const ComponentKind* kindOf() const {
    return find(std::type_index(typeid(T)));
  }

 private:
  std::map<std::string, std::unique_ptr<ComponentKind>, std::less<>> byName_;
  std::unordered_map<std::type_index, ComponentKind*> byType_;
};

}  // namespace engine

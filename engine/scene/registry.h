#pragma once
// What the scene files may name: each component kind with its factory, the
// fields scene data may set and the methods callable by name (button
// bindings, scheduled calls, animation events).
//
//   void Counter::describe(engine::KindBuilder<Counter>& k) {
//     k.field("duration", &Counter::duration).field("score", &Counter::score);
//   }
//   registry.add<Counter>("Counter", &Counter::describe);

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/result.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

using Json = nlohmann::json;

// The optional argument of a method called by name.
using MethodArg = std::variant<std::monostate, int32_t, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

// Resolves object paths ("Canvas/Panel/Button") while a scene loads.
struct LoadContext {
  std::function<GameObject*(std::string_view path)> findPath;
};

struct FieldInfo {
  std::string name;
  std::string expected;  // what the scene must give, for error texts
  std::function<Status(Component&, const Json&, LoadContext&)> set;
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

// A button's click listener bound in scene data: a method by name on a
// component, with an optional argument.
struct MethodBinding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  MethodArg arg;
  // Calls the method; a binding whose target is gone does nothing.
  void invoke() const;
};

// A JSON number that fits a finite float. Read as double first: converting a
// double beyond float's range is undefined, so such values are refused like
// non-finite ones.
inline bool readFiniteFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

// Reading one field value from JSON. Specialised per supported type.
template <typename T, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static constexpr const char* expected = "a boolean";
  static bool read(const Json& j, bool& out, LoadContext&) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};
template <>
struct FieldCodec<int32_t> {
  static constexpr const char* expected = "a whole number";
  static bool read(const Json& j, int32_t& out, LoadContext&) {
    if (j.is_number_integer()) {
      auto v = j.get<int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) return false;
      out = static_cast<int32_t>(v);
      return true;
    }
    if (j.is_number_unsigned() && j.get<uint64_t>() <= INT32_MAX) {
      out = static_cast<int32_t>(j.get<uint64_t>());
      return true;
    }
    return false;
  }
};
template <>
struct FieldCodec<float> {
  static constexpr const char* expected = "a number";
  static bool read(const Json& j, float& out, LoadContext&) {
    return readFiniteFloat(j, out);
  }
};
template <>
struct FieldCodec<std::string> {
  static constexpr const char* expected = "a text";
  static bool read(const Json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
};
template <int N>
struct VecCodec {
  static bool read(const Json& j, glm::vec<N, float>& out) {
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i)
      if (!readFiniteFloat(j[i], out[i])) return false;
    return true;
  }
};
template <>
struct FieldCodec<Vec2> {
  static constexpr const char* expected = "a list of 2 numbers";
  static bool read(const Json& j, Vec2& out, LoadContext&) { return VecCodec<2>::read(j, out); }
};
template <>
struct FieldCodec<Vec3> {
  static constexpr const char* expected = "a list of 3 numbers";
  static bool read(const Json& j, Vec3& out, LoadContext&) { return VecCodec<3>::read(j, out); }
};
// Colours: [r, g, b], [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Vec4> {
  static constexpr const char* expected = "a colour ([r, g, b, a] or \"#rrggbb\")";
  static bool read(const Json& j, Vec4& out, LoadContext&);
};
template <>
struct FieldCodec<ObjectRef> {
  static constexpr const char* expected = "the path of an object in the scene";
  static bool read(const Json& j, ObjectRef& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    GameObject* o = ctx.findPath(j.get<std::string>());
    if (!o) return false;
    out = o;
    return true;
  }
};
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* expected = "the path of an object in the scene that has the component";
  static bool read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    ObjectRef object;
    if (!FieldCodec<ObjectRef>::read(j, object, ctx)) return false;
    GameObject* o = object.get();
    T* c = o ? o->getComponent<T>() : nullptr;
    if (o && !c) return false;  // the object is there but lacks the component
    out = c;
    return true;
  }
};
template <typename T>
struct FieldCodec<std::vector<T>> {
  static inline const std::string expectedText = std::string("a list, each entry ") + FieldCodec<T>::expected;
  static inline const char* expected = expectedText.c_str();
  static bool read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) return false;
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::read(j[i], items[i], ctx)) return false;
    out = std::move(items);
    return true;
  }
};
// {"target": "Main Camera", "component": "Splash", "method": "LoadLevel", "arg": 3}
template <>
struct FieldCodec<MethodBinding> {
  static constexpr const char* expected =
      "a binding {\"target\": path, \"component\": kind, \"method\": name, \"arg\": optional value}";
  static bool read(const Json& j, MethodBinding& out, LoadContext& ctx);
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
        name, FieldCodec<V>::expected, [assign](Component& c, const Json& j, LoadContext& ctx) -> Status {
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

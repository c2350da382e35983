/*
 * Turns JSON values from scene data into typed values, and runs the methods that scene data binds
 * by name. Field setters built by KindBuilder arrive through FieldCodec<T>::read; a false from
 * there becomes their error text. Object references and bindings are also looked up through the
 * load context, so the objects they name must be findable by then.
 */
#include "engine/scene/registry.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/scene/field_readers.h"

namespace engine {

// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
Registry& Registry::global() {
  static Registry registry;
  return registry;
}

// Whole numbers pass too (3 gives 3.0f); on refusal out keeps its old value.
bool readFiniteFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

// An empty list succeeds without a call. Entries before a refused one have already been handed
// over, so the vector codec gathers them in its own list and moves that out only on success.
bool readSceneList(const SceneValue& list, const std::function<bool(const SceneValue& item)>& each) {
  const Json& j = list.json();
  if (!j.is_array()) return false;
  for (const Json& item : j)
    if (!each(SceneValue(item))) return false;
  return true;
}

namespace {

// A bad later entry leaves earlier ones written in out; KindBuilder reads into a temporary, so the
// component's field is untouched.
template <int N>
bool readVec(const Json& j, glm::vec<N, float>& out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i)
    if (!readFiniteFloat(j[i], out[i])) return false;
  return true;
}

}  // namespace

bool FieldCodec<bool>::read(const SceneValue& v, bool& out, LoadContext&) {
  const Json& j = v.json();
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool FieldCodec<int32_t>::read(const SceneValue& v, int32_t& out, LoadContext&) {
  const Json& j = v.json();
  // The parser holds 3.0 as a floating number, so it is refused, not converted.
  if (j.is_number_integer()) {
    auto n = j.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
  }
  if (j.is_number_unsigned() && j.get<uint64_t>() <= INT32_MAX) {
    out = static_cast<int32_t>(j.get<uint64_t>());
    return true;
  }
  return false;
}

bool FieldCodec<float>::read(const SceneValue& v, float& out, LoadContext&) { return readFiniteFloat(v.json(), out); }

bool FieldCodec<std::string>::read(const SceneValue& v, std::string& out, LoadContext&) {
  const Json& j = v.json();
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool FieldCodec<Vec2>::read(const SceneValue& v, Vec2& out, LoadContext&) { return readVec(v.json(), out); }
bool FieldCodec<Vec3>::read(const SceneValue& v, Vec3& out, LoadContext&) { return readVec(v.json(), out); }

bool FieldCodec<Vec4>::read(const SceneValue& v, Vec4& out, LoadContext&) {
  const Json& j = v.json();
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Checked before std::stoi, which throws when it finds no digits and would accept a sign.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    // "#ff8000" gives 1, 128/255 (about 0.5), 0 and, without alpha digits, alpha 1.
    out = Vec4{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  out = Vec4{0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i)
    if (!readFiniteFloat(j[i], out[static_cast<int>(i)])) return false;
  return true;
}

bool FieldCodec<ObjectRef>::read(const SceneValue& v, ObjectRef& out, LoadContext& ctx) {
  const Json& j = v.json();
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return false;
  // A path needs ctx.findPath to be set: calling an empty std::function throws.
  GameObject* o = ctx.findPath(j.get<std::string>());
  if (!o) return false;
  out = o;
  return true;
}

bool FieldCodec<MethodBinding>::read(const SceneValue& v, MethodBinding& out, LoadContext& ctx) {
  const Json& j = v.json();
  if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("component") ||
      !j["component"].is_string() || !j.contains("method") || !j["method"].is_string())
    return false;
  GameObject* target = ctx.findPath(j["target"].get<std::string>());
  if (!target) return false;
  std::string kindName = j["component"].get<std::string>();
  Component* component = nullptr;
  // Compares registered kind names, not C++ types; of several matches the last is taken.
  for (const auto& c : target->components())
    if (c->kind() && c->kind()->name == kindName) component = c.get();
  if (!component) return false;
  const MethodInfo* m = component->kind()->findMethod(j["method"].get<std::string>());
  if (!m) return false;
  MethodArg arg;
  const Json* a = j.contains("arg") ? &j["arg"] : nullptr;
  // The argument must be present exactly when the method takes one; even a null "arg" counts as
  // present. Each case stores the exact variant type that the registered wrapper tests for: 3
  // becomes an int32_t for an Int method, 3.0f for a Float one.
  switch (m->arg) {
    case ArgKind::None:
      if (a) return false;
      break;
    case ArgKind::Int: {
      int32_t n = 0;
      if (!a || !readField(*a, n)) return false;
      arg = n;
      break;
    }
    case ArgKind::Float: {
      float f = 0.0f;
      if (!a || !readFiniteFloat(*a, f)) return false;
      arg = f;
      break;
    }
    case ArgKind::Bool:
      if (!a || !a->is_boolean()) return false;
      arg = a->get<bool>();
      break;
    case ArgKind::String:
      if (!a || !a->is_string()) return false;
      arg = a->get<std::string>();
      break;
  }
  // Written only after every check, so a refused binding leaves out unchanged. The method pointer
  // refers into the kind's own map, so the kind must outlive the binding.
  out.target = component;
  out.method = m;
  out.arg = std::move(arg);
  return true;
}

// The target is resolved again on each call; the method test covers a binding that was never
// filled.
void MethodBinding::invoke() const {
  if (Component* c = target.get(); c && method) method->call(*c, arg);
}

}  // namespace engine

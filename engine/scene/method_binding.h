#pragma once
// Methods callable by name (button bindings, scheduled calls, animation
// events), apart from the registry so that components holding a binding
// need not include it.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/scene/ref.h"

namespace engine {

// The optional argument of a method called by name.
using MethodArg = std::variant<std::monostate, int32_t, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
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

}  // namespace engine

#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(const std::string& name, float value) {
  if (!std::isfinite(value)) value = 0.0f;
  axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::keyReleased(std::string_view key) const { return keys_.find(key) != keys_.end(); }

void Input::beginTick() {
  keys_.swap(nextKeys_);
  nextKeys_.clear();
  taps_.swap(nextTaps_);
  nextTaps_.clear();
}

}  // namespace engine

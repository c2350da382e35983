/*
 * Keeps axis values per source and hands queued input over at the start of a tick.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Input::axis(std::string_view name) const {
  float sum = 0.0f;
  for (const auto& [source, values] : axes_) {
    auto it = values.find(name);
    if (it != values.end()) sum += it->second;
  }
  return std::clamp(sum, -1.0f, 1.0f);
}

void Input::setAxisFrom(const std::string& source, const std::string& name, float value) {
  // NaN would pass through the clamp and spoil the sum.
  if (!std::isfinite(value)) value = 0.0f;
  axes_[source][name] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::keyReleased(std::string_view key) const { return keys_.find(key) != keys_.end(); }

void Input::beginTick() {
  // Swapping then clearing makes a release last exactly one tick.
  keys_.swap(nextKeys_);
  nextKeys_.clear();
  pointer_ = nextPointer_;
  taps_.swap(nextTaps_);
  nextTaps_.clear();
}

}  // namespace engine

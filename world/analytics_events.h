#pragma once
// Analytics events: each goes to the debug log and to the analytics
// service, which appends it to the events file off the main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace game {

inline void logEvent(std::string_view name, std::string_view paramName, std::optional<int32_t> value) {
  engine::Engine& e = engine::Engine::current();
  // Built in one buffer: an event must cost its caller well under a microsecond.
  std::string line;
  line.reserve(32 + name.size() + paramName.size());
  line.append("analytics: ").append(name);
  if (!paramName.empty()) line.append(" ").append(paramName).append("=").append(std::to_string(value.value_or(0)));
  e.log().info(std::move(line));
  e.services().analytics->logEvent(name, paramName, value, engine::Clock::toSeconds(e.clock().unscaledUnits()));
}

inline void logEvent(std::string_view name) { logEvent(name, {}, std::nullopt); }

}  // namespace game

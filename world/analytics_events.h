#pragma once
// Analytics events, written to the debug log until an analytics service
// exists; swap the bodies to send them instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace game {

inline void logEvent(std::string_view name) {
  engine::Engine::current().log().info("analytics: " + std::string(name));
}

inline void logEvent(std::string_view name, std::string_view paramName, int32_t value) {
  engine::Engine::current().log().info("analytics: " + std::string(name) + " " + std::string(paramName) + "=" +
                                       std::to_string(value));
}

}  // namespace game

#pragma once
// The local wall clock as the game reads it: one reading per call.

#include "engine/engine.h"
#include "engine/services/services.h"

namespace game {

inline engine::LocalDateTime localNow() { return engine::Engine::current().services().wallClock->now(); }

}  // namespace game

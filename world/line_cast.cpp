/*
 * Hands the cast to the current engine's physics world and reduces its hit to point and normal, or
 * nothing.
 */
#include "world/line_cast.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace game {

std::optional<LineHit> lineCast(engine::Vec3 from, engine::Vec3 to, uint32_t layerMask) {
  auto hit = engine::Engine::current().physics().lineCast(from, to, engine::LayerMask{layerMask});
  if (!hit) return std::nullopt;
  return LineHit{hit->point, hit->normal};
}

}  // namespace game

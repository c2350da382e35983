#pragma once
// The world's line cast, as the cameras use it.

#include <cstdint>
#include <optional>

#include "engine/math/math.h"

namespace game {

struct LineHit {
  engine::Vec3 point;
  engine::Vec3 normal;
};

// The first hit between two points against colliders on the layers of
// `layerMask`, triggers ignored.
std::optional<LineHit> lineCast(engine::Vec3 from, engine::Vec3 to, uint32_t layerMask);

}  // namespace game

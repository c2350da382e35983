#include "world/line_cast.h"

namespace game {

std::optional<LineHit> lineCast(engine::Vec3, engine::Vec3, uint32_t) { return std::nullopt; }

}  // namespace game

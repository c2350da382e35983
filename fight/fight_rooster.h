#pragma once
// What the fight's two roosters share: the health bar each carries at child
// 0 / 0 / 0 of its object, a fill amount in [0, 1] (fallen at 0).

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace game {

// The bar's image, or null with an error line naming `owner`.
engine::Image* healthBar(engine::GameObject& rooster, const char* owner);

}  // namespace game

/*
 * Starts a countdown of lifetime in start, and when it runs out Expire destroys the whole object.
 */
#include "fight/hit_effect.h"

#include "engine/scene/registry.h"

namespace game {

void HitEffect::describe(engine::KindBuilder<HitEffect>& k) {
  k.field("lifetime", &HitEffect::lifetime).method("Expire", &HitEffect::Expire);
}

void HitEffect::start() { schedule("Expire", lifetime); }

void HitEffect::Expire() { object().destroy(); }

}  // namespace game

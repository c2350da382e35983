/*
 * Plays the attack clips for the three buttons; all of them go through attack, which turns a press
 * away if the rooster cannot strike now.
 */
#include "fight/rooster_attacks.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

namespace {
// Must hold every state that Kick, Peck and FlyingKick pass on; one left out could be cut short by
// the next press.
constexpr std::array<std::string_view, 3> kAttackStates{"kick", "peck", "flyingkick"};
}

void RoosterAttacks::describe(engine::KindBuilder<RoosterAttacks>& k) {
  k.method("Kick", &RoosterAttacks::Kick).method("Peck", &RoosterAttacks::Peck).method("FlyingKick", &RoosterAttacks::FlyingKick);
}

void RoosterAttacks::start() {
  animator = object().getComponent<engine::Animator>();
  if (!animator.get()) engine::Engine::current().log().error("RoosterAttacks: '" + object().name() + "' has no animator; the attack buttons do nothing.");
}

void RoosterAttacks::attack(const char* state) {
  engine::Animator* a = animator.get();
  if (!a || a->getBool("Death")) return;
  for (std::string_view s : kAttackStates)
    if (a->isInState(s)) return;
  a->play(state);
}

void RoosterAttacks::Kick() { attack("kick"); }
void RoosterAttacks::Peck() { attack("peck"); }
void RoosterAttacks::FlyingKick() { attack("flyingkick"); }

}  // namespace game

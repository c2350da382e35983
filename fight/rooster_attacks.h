#pragma once
// On the player's fighting rooster: the attack buttons play its attack
// clips. The kick and the flying kick swing the "Foot" trigger into the
// opponent in front; the peck does not reach it. Nothing plays while the
// rooster lies fallen or another attack is still under way.

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class RoosterAttacks : public engine::Component {
 public:
  static void describe(engine::KindBuilder<RoosterAttacks>& k);

  engine::Ref<engine::Animator> animator;  // the rooster's own; found when it starts

  void Kick();
  void Peck();
  void FlyingKick();

 protected:
  void start() override;

 private:
  void attack(const char* state);
};

}  // namespace game

/*
 * Compares the player's state with the HUD after each frame step, and remembers in hidden_ what it
 * switched off so that walking restores just those objects.
 */
#include "world/driving_hides.h"

#include "engine/scene/registry.h"
#include "world/player.h"

namespace game {

void DrivingHides::describe(engine::KindBuilder<DrivingHides>& k) { k.field("objects", &DrivingHides::objects).field("shows", &DrivingHides::shows); }

void DrivingHides::afterFrameStep() {
  Player* player = Player::instance.get();
  // With no player this is false, which counts as walking: hidden objects come back.
  const bool driving = player && !player->object().activeSelf();
  for (auto& ref : shows)
    if (engine::GameObject* o = ref.get(); o && o->activeSelf() != driving) o->setActive(driving);
  if (driving) {
    for (auto& ref : objects)
      if (engine::GameObject* o = ref.get(); o && o->activeSelf()) {
        o->setActive(false);
        // Objects that were already off are not recorded, so they stay off afterwards; a recorded
        // one is now inactive and is not added again next frame.
        hidden_.push_back(o);
      }
    return;
  }
  for (auto& ref : hidden_)
    if (engine::GameObject* o = ref.get()) o->setActive(true);
  hidden_.clear();
}

}  // namespace game

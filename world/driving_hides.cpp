#include "world/driving_hides.h"

#include "world/player.h"

namespace game {

void DrivingHides::describe(engine::KindBuilder<DrivingHides>& k) { k.field("objects", &DrivingHides::objects); }

void DrivingHides::afterFrameStep() {
  Player* player = Player::instance.get();
  const bool driving = player && !player->object().activeSelf();
  if (driving) {
    for (auto& ref : objects)
      if (engine::GameObject* o = ref.get(); o && o->activeSelf()) {
        o->setActive(false);
        hidden_.push_back(o);
      }
    return;
  }
  for (auto& ref : hidden_)
    if (engine::GameObject* o = ref.get()) o->setActive(true);
  hidden_.clear();
}

}  // namespace game

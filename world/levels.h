#pragma once
// Switches on, when it wakes, the player model of the vehicle entry chosen
// in the vehicle choice (stored "v": 0, 1 or 2), so the level driver finds
// it already active when it starts.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Levels : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Levels>& k);

  std::vector<engine::ObjectRef> players;  // models of vehicle entries 0, 1 and 2

  void CheckPlayer();
  engine::GameObject* selected() const { return player.get(); }

 protected:
  void wake() override { CheckPlayer(); }

 private:
  engine::ObjectRef player;
};

}  // namespace game

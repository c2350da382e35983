#pragma once
// Keeps its object alive across scene loads. Every load of a scene holding
// one adds another kept object: there is no look for an earlier copy.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class DontDestroy : public engine::Component {
 public:
  static void describe(engine::KindBuilder<DontDestroy>&) {}

 protected:
  void start() override { object().keepAcrossLoads(); }
};

}  // namespace game

#pragma once
// Switches between a spring object and a winter object: the "e" key brings
// winter, the "q" key spring (q wins when both come in one frame).

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Controller : public engine::Component {
 public:
  static void describe(engine::KindBuilder<Controller>& k);

  engine::ObjectRef spring, winter;
  bool seasonState = false;  // true while winter shows

 protected:
  void start() override;
  void frameStep() override;
};

}  // namespace game

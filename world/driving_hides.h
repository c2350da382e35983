#pragma once
// Hides HUD objects that do nothing from the car: while the player drives
// (the walking character's object is off), the listed objects are switched
// off, and those it switched off come back when the player walks again.
// The objects in `shows` (leaving the car) are on only while driving.
// It sits on an object that stays on (the HUD canvas).

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class DrivingHides : public engine::Component {
 public:
  static void describe(engine::KindBuilder<DrivingHides>& k);

  std::vector<engine::ObjectRef> objects;
  std::vector<engine::ObjectRef> shows;

 protected:
  void afterFrameStep() override;

 private:
  std::vector<engine::ObjectRef> hidden_;
};

}  // namespace game

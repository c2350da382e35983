#pragma once
// The driving camera on "Main Camera": follows the object tagged "Car" from
// behind with damped turning and height, after each frame's updates.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class SmoothFollowCS : public engine::Component {
 public:
  static void describe(engine::KindBuilder<SmoothFollowCS>& k);

  engine::ObjectRef target;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  float speed = 1.0f;

 protected:
  void start() override;
  void afterFrameStep() override;
};

}  // namespace game

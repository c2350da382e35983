#pragma once
// The walking camera on "Main Camera": follows the object tagged "Pivot" at
// a set angle and distance, after each frame's updates, and keeps out of
// walls with a line cast from the follow point.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class RealCamera : public engine::Component {
 public:
  static void describe(engine::KindBuilder<RealCamera>& k);

  float DistanceAway = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 2.0f;
  float DistanceUp = -2.0f;
  float smooth = 4.0f;
  float rotateAround = 70.0f;  // yaw, degrees
  engine::ObjectRef target;
  int32_t CamOcclusion = 0;  // layer mask of what blocks the view
  float cameraHeight = 55.0f;  // pitch, degrees
  float cameraPan = 0.0f;      // roll, degrees
  float camRotateSpeed = 180.0f;
  engine::Vec3 followMask{0.0f};
  engine::Vec3 camPosition{0.0f};
  engine::Vec3 camMask{0.0f};
  float HorizontalAxis = 0.0f;
  float VerticalAxis = 0.0f;

 protected:
  void start() override;
  void afterFrameStep() override;
};

}  // namespace game

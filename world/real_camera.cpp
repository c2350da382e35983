/*
 * Places the camera by an orbit around a point above the target, then eases it there and turns it
 * to the target. Each step works out the wanted position from the target's current yaw, pulls it
 * in if the line cast hits something, and moves part of the way. The distance changes last, so
 * vertical input shows from the next step.
 */
#include "world/real_camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "world/line_cast.h"

namespace game {

using engine::Vec3;

void RealCamera::describe(engine::KindBuilder<RealCamera>& k) {
  k.field("DistanceAway", &RealCamera::DistanceAway)
      .field("minDistance", &RealCamera::minDistance)
      .field("maxDistance", &RealCamera::maxDistance)
      .field("DistanceUp", &RealCamera::DistanceUp)
      .field("smooth", &RealCamera::smooth)
      .field("rotateAround", &RealCamera::rotateAround)
      .field("target", &RealCamera::target)
      .field("CamOcclusion", &RealCamera::CamOcclusion)
      .field("cameraHeight", &RealCamera::cameraHeight)
      .field("cameraPan", &RealCamera::cameraPan)
      .field("camRotateSpeed", &RealCamera::camRotateSpeed);
}

void RealCamera::start() {
  engine::GameObject* pivot = engine::Engine::current().world().findWithTag("Pivot");
  target = pivot;
  if (pivot) rotateAround = pivot->transform().eulerAngles().y - 45.0f;
}

void RealCamera::afterFrameStep() {
  engine::Engine& e = engine::Engine::current();
  HorizontalAxis = e.input().axis("Horizontal");
  VerticalAxis = e.input().axis("Vertical");
  // Without its target the camera stays where it is rather than fail.
  engine::GameObject* t = target.get();
  if (!t) return;
  const engine::Transform& tt = t->transform();
  rotateAround = tt.eulerAngles().y - 45.0f;
  Vec3 follow = tt.position() + Vec3{0.0f, 2.0f, 0.0f};
  // The rotated vector has length about 1.73, not 1, so a DistanceAway of 2 puts the camera about
  // 3.46 units from the raised point.
  Vec3 d = engine::fromEuler(cameraHeight, rotateAround, cameraPan) * Vec3{1.0f, 1.0f, 1.0f};
  camPosition = camMask = follow + engine::kUp * DistanceUp - d * DistanceAway;
  if (auto hit = lineCast(follow, camMask, static_cast<uint32_t>(CamOcclusion))) {
    // The field is raised while blocked and set back before the move, so
    // the camera always follows at the rate 4.
    smooth = 10.0f;
    // Stops half a unit off the surface along its normal but keeps the wanted height: a hit at x 3
    // with normal x -1 gives 2.5.
    camPosition = Vec3{hit->point.x + hit->normal.x * 0.5f, camPosition.y, hit->point.z + hit->normal.z * 0.5f};
  }
  smooth = 4.0f;
  engine::Transform& me = object().transform();
  // The cap prevents overshoot on steps longer than 0.25 s; a 0.02 s step covers 8% of the gap.
  me.setPosition(engine::lerp(me.position(), camPosition, std::min(1.0f, e.clock().deltaTime() * smooth)));
  me.lookAt(tt.position());
  DistanceAway = std::clamp(DistanceAway + VerticalAxis, minDistance, maxDistance);
}

}  // namespace game

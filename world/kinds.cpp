#include "world/kinds.h"

#include "engine/scene/registry.h"
#include "world/main_script.h"
#include "world/map_canvas_controller.h"
#include "world/map_marker.h"
#include "world/player.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace game {

void registerWorldKinds(engine::Registry& r) {
  if (r.find("RealCamera")) return;
  r.add<RealCamera>("RealCamera", &RealCamera::describe);
  r.add<SmoothFollowCS>("SmoothFollowCS", &SmoothFollowCS::describe);
  r.add<MapCanvasController>("MapCanvasController", &MapCanvasController::describe);
  r.add<InnerMap>("InnerMap", &InnerMap::describe);
  r.add<MapArrow>("MapArrow", &MapArrow::describe);
  r.add<MarkerGroup>("MarkerGroup", &MarkerGroup::describe);
  r.add<MapMarker>("MapMarker", &MapMarker::describe);
  r.add<MainScript>("MainScript", &MainScript::describe);
  r.add<Player>("Player", &Player::describe);
}

}  // namespace game

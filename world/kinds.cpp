#include "world/kinds.h"

#include "engine/scene/registry.h"
#include "world/cut_scene_hide.h"
#include "world/cut_scene_win_game.h"
#include "world/cut_scenefalse.h"
#include "world/game_over_script.h"
#include "world/levels.h"
#include "world/main_script.h"
#include "world/map_canvas_controller.h"
#include "world/map_marker.h"
#include "world/player.h"
#include "world/power_up_rotation.h"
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
  r.add<GameOverScript>("GameOverScript", &GameOverScript::describe);
  r.add<CutSceneWinGame>("CutSceneWinGame", &CutSceneWinGame::describe);
  r.add<CutSceneHide>("CutSceneHide", &CutSceneHide::describe);
  r.add<CutScenefalse>("CutScenefalse", &CutScenefalse::describe);
  r.add<Levels>("Levels", &Levels::describe);
  r.add<PowerUpRotation>("PowerUpRotation", &PowerUpRotation::describe);
}

}  // namespace game

/*
 * Ties the world components to the engine: each kind is added to the registry under a fixed name,
 * and the statics they share are put back to null or zero by one reset function. The reset is
 * handed over while the program's statics are initialised, before anything calls
 * registerWorldKinds.
 */
#include "world/kinds.h"

#include "core/game_statics.h"
#include "engine/scene/registry.h"
#include "world/cut_scene_hide.h"
#include "world/cut_scene_win_game.h"
#include "world/cut_scenefalse.h"
#include "world/driving_hides.h"
#include "world/game_over_script.h"
#include "world/label_mirror.h"
#include "world/levels.h"
#include "world/main_script.h"
#include "world/map_canvas_controller.h"
#include "world/map_marker.h"
#include "world/obstruct_tree_jump_controller.h"
#include "world/player.h"
#include "world/player_car.h"
#include "world/player_death.h"
#include "world/power_up_rotation.h"
#include "world/real_camera.h"
#include "world/smooth_follow_cs.h"

namespace game {

namespace {
// Covers statics that live longer than a scene. A new static instance or counter in a world
// component needs a line here, or its old value survives the reset.
void resetWorldStatics() {
  Player::instance = nullptr;
  PlayerCar::instance = nullptr;
  PlayerDeath::instance = nullptr;
  MainScript::instance = nullptr;
  MainScript::targetTime = 0.0f;
  MainScript::a = 0.0f;
  MainScript::count = 0;
  MapCanvasController::_instance = nullptr;
  Obstruct_TreeJumpController::instance = nullptr;
  GameOverScript::instance = nullptr;
  CutSceneWinGame::instance = nullptr;
}
// The comma expression exists for its call: it hands over the reset and then yields true.
[[maybe_unused]] const bool kResetAdded = (addStaticsReset(&resetWorldStatics), true);
}  // namespace

void registerWorldKinds(engine::Registry& r) {
  // RealCamera is the first kind added, so finding it means the set was registered before and a
  // second call adds nothing.
  if (r.find("RealCamera")) return;
  r.add<RealCamera>("RealCamera");
  r.add<SmoothFollowCS>("SmoothFollowCS");
  r.add<MapCanvasController>("MapCanvasController");
  r.add<InnerMap>("InnerMap");
  r.add<MapArrow>("MapArrow");
  r.add<MarkerGroup>("MarkerGroup");
  r.add<MapMarker>("MapMarker");
  r.add<MainScript>("MainScript");
  r.add<Player>("Player");
  r.add<GameOverScript>("GameOverScript");
  r.add<CutSceneWinGame>("CutSceneWinGame");
  r.add<CutSceneHide>("CutSceneHide");
  r.add<CutScenefalse>("CutScenefalse");
  r.add<Levels>("Levels");
  r.add<PowerUpRotation>("PowerUpRotation");
  r.add<PlayerCar>("PlayerCar");
  r.add<PlayerDeath>("PlayerDeath");
  r.add<DrivingHides>("DrivingHides");
  r.add<LabelMirror>("LabelMirror");
  r.add<Obstruct_TreeJumpController>("Obstruct_TreeJumpController");
}

}  // namespace game

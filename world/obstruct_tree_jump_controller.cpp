/*
 * Holds an obstacle until the object found by start comes close enough, then frees its rigid body
 * and calls the audio script. After that one release, frameStep returns at once.
 */
#include "world/obstruct_tree_jump_controller.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"

namespace game {

using engine::Engine;
using engine::GameObject;

void Obstruct_TreeJumpController::describe(engine::KindBuilder<Obstruct_TreeJumpController>& k) {
  k.field("_DistanceAni", &Obstruct_TreeJumpController::_DistanceAni);
  k.method("ResetAnim", &Obstruct_TreeJumpController::ResetAnim);
}

void Obstruct_TreeJumpController::wake() {
  instance = this;
  GameObject* cam = Engine::current().world().find("Main Camera");
  mAudioScript = cam ? cam->getComponent<AudioScript>() : nullptr;
}

void Obstruct_TreeJumpController::start() {
  _Player = Engine::current().world().find("PickUp1");
  if (!_Player) Engine::current().log().error("Obstruct_TreeJumpController: no active object named 'PickUp1'; it never falls.");
}

void Obstruct_TreeJumpController::frameStep() {
  if (_isLoad) return;
  GameObject* watched = _Player.get();
  if (!watched) return;
  engine::Vec3 me = object().transform().position();
  engine::Vec3 them = watched->transform().position();
  // Distance counts all three axes and must be strictly below the limit. With a limit of 40 and
  // equal y and z, an obstacle at x 100 is released by an object at x 70, but not by one at x 130.
  if (!(glm::distance(me, them) < _DistanceAni) || !(me.x - them.x > 0.0f)) return;
  // Set before the body is looked up, so a missing body logs one error instead of one each frame.
  _isLoad = true;
  if (auto* body = object().getComponent<engine::Rigidbody>()) body->setKinematic(false);
  else Engine::current().log().error("Obstruct_TreeJumpController: '" + object().name() + "' has no rigid body to let fall.");
  if (AudioScript* a = mAudioScript.get()) a->RoosterCrowOnWin1();
}

}  // namespace game

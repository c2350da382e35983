/*
 * Moves the object by speed times frame time, so its pace does not depend on the frame rate.
 */
#include "core/auto_move.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace game {

void autoMove::frameStep() {
  auto& e = engine::Engine::current();
  const float step = kSpeed * e.clock().deltaTime();
  engine::Transform& t = object().transform();
  t.setPosition(t.position() + t.forward() * step);
  // The position already includes this frame's step: with a step of 0.1 from 0, the object is at
  // 0.1 and the camera at 0.2.
  if (engine::GameObject* camera = e.world().findWithTag("MainCamera"))
    camera->transform().setPosition(t.position() + t.forward() * step);
}

}  // namespace game

/*
 * Adds speed times frame time to the local yaw, so the pace does not depend on the frame rate: 30
 * degrees a second over 0.1 seconds adds 3.
 */
#include "menus/turntable.h"

#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace game {

void Turntable::describe(engine::KindBuilder<Turntable>& k) { k.field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::frameStep() {
  engine::Transform& t = object().transform();
  engine::Vec3 e = t.localEulerAngles();
  e.y = engine::wrapDegrees(e.y + degreesPerSecond * engine::Engine::current().clock().deltaTime());
  t.setLocalEulerAngles(e);
}

}  // namespace game

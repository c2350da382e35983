/*
 * Forwards each enable and disable to the VehicleSelection1 on the same object; without one,
 * nothing happens.
 */
#include "menus/on_off.h"

#include "engine/scene/game_object.h"
#include "menus/vehicle_selection1.h"

namespace game {

void OnOff::onEnabled() {
  if (auto* v = object().getComponent<VehicleSelection1>()) v->setEnabled(true);
}

void OnOff::onDisabled() {
  if (auto* v = object().getComponent<VehicleSelection1>()) v->setEnabled(false);
}

}  // namespace game

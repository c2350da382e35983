/*
 * Carries one tap to a button. A tap at a point goes through the hit test and may miss without a
 * word, while a tap on an object logs why nothing was clicked.
 */
#include "engine/ui/ui.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/tap_target.h"

namespace engine {

void TapPhase::run(World& world, const Input::Tap& tap) {
  if (tap.atPoint) {
    if (Button* b = ui::hitTest(world, tap.point)) b->click();
    return;
  }
  // The object is looked up only now, as it may have gone since the tap was queued.
  GameObject* o = world.get(tap.object);
  if (!o) {
    world.log().error("A tap was queued on an object that no longer exists.");
    return;
  }
  Button* b = o->getComponent<Button>();
  if (!b) {
    world.log().error("Tapped object '" + o->name() + "' has no button.");
    return;
  }
  // A false result means no handler ran, so interactable still tells which half of clickable()
  // failed.
  if (!b->click())
    world.log().info("Tap on button '" + o->name() + "' ignored: it is " +
                     (b->interactable ? "switched off." : "not interactable."));
}

}  // namespace engine

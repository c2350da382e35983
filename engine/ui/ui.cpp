#include "engine/ui/ui.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/tap_target.h"

namespace engine {

void installUi(Engine& engine) {
  engine.setTapResolver([](Engine& e, const Input::Tap& tap) {
    if (tap.atPoint) {
      if (Button* b = ui::hitTest(e.world(), tap.point)) b->click();
      return;
    }
    GameObject* o = e.world().get(tap.object);
    if (!o) {
      e.log().error("A tap was queued on an object that no longer exists.");
      return;
    }
    Button* b = o->getComponent<Button>();
    if (!b) {
      e.log().error("Tapped object '" + o->name() + "' has no button.");
      return;
    }
    if (!b->click())
      e.log().info("Tap on button '" + o->name() + "' ignored: it is " +
                   (b->interactable ? "switched off." : "not interactable."));
  });
}

}  // namespace engine

/*
 * Finds the graphic under a canvas point by searching the draw order backwards, then climbs from
 * it to the button that takes the tap. A separate lookup goes by object name and skips the hit
 * test.
 */
#include "engine/ui/tap_target.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Graphic* topmostGraphicAt(World& world, Vec2 canvasPoint) {
  std::vector<GameObject*> order = drawOrder(world);
  // Last drawn is on top: search from the end.
  for (auto o = order.rbegin(); o != order.rend(); ++o) {
    const auto& components = (*o)->components();
    // With several graphics on one object, the one latest in its component list wins.
    for (auto c = components.rbegin(); c != components.rend(); ++c) {
      auto* g = dynamic_cast<Graphic*>(c->get());
      if (g && g->raycastTarget && g->isActiveAndEnabled() && containsCanvasPoint(**o, canvasPoint)) return g;
    }
  }
  return nullptr;
}

Button* hitTest(World& world, Vec2 canvasPoint) {
  Graphic* g = topmostGraphicAt(world, canvasPoint);
  if (!g) return nullptr;
  // The first button met ends the climb even when it is not clickable, so a switched-off inner
  // button does not pass its tap to an outer one.
  for (GameObject* o = &g->object(); o; o = o->parent())
    if (Button* b = o->getComponent<Button>()) return b->clickable() ? b : nullptr;
  return nullptr;
}

Button* findButtonByName(World& world, std::string_view name) {
  for (GameObject* o : world.objects())
    if (o->activeInHierarchy() && o->name() == name)
      if (Button* b = o->getComponent<Button>()) return b;
  return nullptr;
}

}  // namespace engine::ui

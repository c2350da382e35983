/*
 * Fits the fixed reference area into a window, converts points both ways through that one fit, and
 * lists the objects to draw. drawOrder keeps the enabled root canvases, sorts them, then walks
 * each hierarchy parent first.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

void Canvas::describe(KindBuilder<Canvas>& k) { k.field("sortOrder", &Canvas::sortOrder); }

Canvas::Fit Canvas::fitTo(Vec2 windowSize) {
  float scale = std::min(windowSize.x / referenceWidth, windowSize.y / referenceHeight);
  // Written so that NaN fails too. The default Fit has scale 0, which windowToCanvas tests before
  // it divides.
  if (!(scale > 0.0f) || !std::isfinite(scale)) return {};
  // A 1600x720 window gives min(1.25, 1) = 1 and an offset of (160, 0): a bar of 160 pixels on
  // each side.
  return {scale, (windowSize - Vec2{referenceWidth, referenceHeight} * scale) * 0.5f};
}

Vec2 Canvas::windowToCanvas(Vec2 windowPixel, Vec2 windowSize) {
  Fit f = fitTo(windowSize);
  if (f.scale <= 0.0f) return Vec2{-1.0f};
  Vec2 p = (windowPixel - f.offset) / f.scale;
  return {p.x, referenceHeight - p.y};
}

Vec2 Canvas::canvasToWindow(Vec2 canvasPoint, Vec2 windowSize) {
  Fit f = fitTo(windowSize);
  return f.offset + Vec2{canvasPoint.x, referenceHeight - canvasPoint.y} * f.scale;
}

namespace ui {

Canvas* canvasOf(const GameObject& o) {
  Canvas* found = nullptr;
  // No early exit: each later find is higher up, so the last one is the topmost.
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>()) found = c;
  return found;
}

namespace {
void collect(GameObject& o, std::vector<GameObject*>& out) {
  // An inactive object cuts off its whole subtree.
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}
}  // namespace

std::vector<GameObject*> drawOrder(World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.findAll<Canvas>())
    if (c->isActiveAndEnabled() && canvasOf(c->object()) == c) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<GameObject*> out;
  for (Canvas* c : roots) collect(c->object(), out);
  return out;
}

}  // namespace ui
}  // namespace engine
